#pragma once

#include "engine/scene/component.h"
#include "game/core/common_events.h"

namespace game {

// Ends its scene object's life after a delay: back to its pool when a pool is named after it, destroyed
// otherwise. Announces the delay when the countdown starts.
class DestroyCountdown : public engine::Component {
 public:
  FloatEvent ObjectDestroy;
  float CountDownTime = 0.0f;

  void DestoyObject();
  void DestoyObject(float delay);
};

}  // namespace game
