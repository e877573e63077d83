#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/tween/tween_handles.h"
#include "engine/tween/tweener.h"

namespace engine {

// Tweens of one transform's world position, world rotation or local scale. They are keyed by the transform, so
// KillTweensOf ends them, and they end killed once its object is destroyed. Their functors hold only the
// transform's address: starting one allocates nothing while the Tweener has free slots.
TweenHandle TweenPosition(Tweener& tweens, Transform& transform, glm::vec3 end, float duration);
TweenHandle TweenRotation(Tweener& tweens, Transform& transform, glm::quat end, float duration);
TweenHandle TweenLocalScale(Tweener& tweens, Transform& transform, glm::vec3 end, float duration);

// Ends the tweens of this transform without completing them, inside sequences too.
void KillTweensOf(Tweener& tweens, const Transform& transform);

}  // namespace engine
