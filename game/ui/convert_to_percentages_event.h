#pragma once

#include "engine/scene/component.h"
#include "game/core/game_event.h"

namespace game {

// Announces a slider's value as a whole percentage of its maximum.
class ConvertToPercentagesEvent : public engine::Component {
 public:
  class PercentagesEvent : public GameEvent<int> {};

  PercentagesEvent ConvertedPercentageValueHasChanged;
};

}  // namespace game
