#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/services/random.h"
#include "engine/tween/tween_handles.h"
#include "engine/tween/tweener.h"

namespace engine {

// Tweens of one transform's world position, world rotation or local scale. They are keyed by the transform, so
// KillTweensOf ends them, and they end killed once its object is destroyed. Their functors hold only the
// transform's address: starting one allocates nothing while the Tweener has free slots.
TweenHandle TweenPosition(Tweener& tweens, Transform& transform, glm::vec3 end, float duration);
TweenHandle TweenRotation(Tweener& tweens, Transform& transform, glm::quat end, float duration);
TweenHandle TweenLocalScale(Tweener& tweens, Transform& transform, glm::vec3 end, float duration);
// The local x coordinate alone (y and z stay); with `snapping` every value written is rounded to a whole unit.
TweenHandle TweenLocalPositionX(Tweener& tweens, Transform& transform, float end, float duration, bool snapping);

// Shakes the local scale around its start value (see Tweener::ShakeVec3), drawing its swings from `random` now.
TweenHandle ShakeLocalScale(Tweener& tweens, Transform& transform, glm::vec3 strength, float duration, int vibrato,
                            float randomness, Random& random);

// Ends the tweens of this transform without completing them, inside sequences too.
void KillTweensOf(Tweener& tweens, const Transform& transform);

}  // namespace engine
