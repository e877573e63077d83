#include "engine/tween/transform_tweens.h"

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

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

void KillTweensOf(Tweener& tweens, const Transform& transform) { tweens.KillByTarget(&transform); }

}  // namespace engine
