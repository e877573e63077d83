#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/core/game_event.h"

namespace game {

// Announces a slider's value as a whole percentage of its maximum. It sits on the slider's own object.
class ConvertToPercentagesEvent : public engine::Component {
 public:
  class PercentagesEvent : public GameEvent<int> {};

  // value / maximum × 100 rounded to the nearest whole number, halves to even. Only the maximum counts: a slider
  // from 0.2 to 1 gives 20 to 100. A slider whose maximum is 0 gives 0.
  void ConvertToPercentages(float value);

  PercentagesEvent ConvertedPercentageValueHasChanged;

 protected:
  void Awake() override;
  void Start() override;

  engine::Ref<engine::Slider> Slider;
};

}  // namespace game
