/*
 * Starts tweens on a transform by handing the Tweener a getter and a setter for one property,
 * together with a target that identifies the transform. The functors keep a bare pointer, so the
 * transform has to exist whenever they run; the owner's lifetime token goes along in the target
 * for that reason.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The transform's address is the key that KillTweensOf later passes to KillByTarget, so both must
// use the same pointer.
TweenTarget TargetOf(Transform& transform) { return {&transform, {}, transform.Owner().LifetimeToken()}; }

}  // namespace

TweenHandle TweenPosition(Tweener& tweens, Transform& transform, glm::vec3 end, float duration) {
  Transform* target = &transform;
  return tweens.Vec3To(
      TargetOf(transform), [target] { return target->Position(); },
      [target](glm::vec3 value) { target->SetPosition(value); }, end, duration);
}

TweenHandle TweenRotation(Tweener& tweens, Transform& transform, glm::quat end, float duration) {
  Transform* target = &transform;
  return tweens.QuatTo(
      TargetOf(transform), [target] { return target->Rotation(); },
      [target](glm::quat value) { target->SetRotation(value); }, end, duration);
}

TweenHandle TweenLocalScale(Tweener& tweens, Transform& transform, glm::vec3 end, float duration) {
  Transform* target = &transform;
  return tweens.Vec3To(
      TargetOf(transform), [target] { return target->LocalScale(); },
      [target](glm::vec3 value) { target->SetLocalScale(value); }, end, duration);
}

TweenHandle TweenLocalPositionX(Tweener& tweens, Transform& transform, float end, float duration, bool snapping) {
  Transform* target = &transform;
  return tweens.FloatTo(
      TargetOf(transform), [target] { return target->LocalPosition().x; },
      [target, snapping](float value) {
        // Read afresh at each write, so changes made to y and z by other code while the tween runs
        // are kept.
        glm::vec3 position = target->LocalPosition();
        // Halves round away from zero: 2.5 is written as 3 and -2.5 as -3.
        position.x = snapping ? std::round(value) : value;
        target->SetLocalPosition(position);
      },
      end, duration);
}

TweenHandle ShakeLocalScale(Tweener& tweens, Transform& transform, glm::vec3 strength, float duration, int vibrato,
                            float randomness, Random& random) {
  Transform* target = &transform;
  return tweens.ShakeVec3(
      TargetOf(transform), [target] { return target->LocalScale(); },
      [target](glm::vec3 value) { target->SetLocalScale(value); }, strength, duration, vibrato, randomness,
      [&random](float min, float max) { return random.Range(min, max); });
}

// Matches by target, so it ends position, rotation, scale and shake tweens of this transform
// alike.
void KillTweensOf(Tweener& tweens, const Transform& transform) { tweens.KillByTarget(&transform); }

}  // namespace engine
