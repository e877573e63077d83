#include "game/movement/animator_extensions.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"

namespace game {

template <class MakeTween>
engine::Routine AnimatorExtensions::PlayInNewSequence(bool stopEffectsFirst, engine::Ease ease, MakeTween makeTween) {
  if (stopEffectsFirst) StopAllEffects();
  engine::Tweener& tweens = GetEngine().Tweens();
  // The previous sequence is not killed: it plays on to its own end.
  const engine::SequenceHandle sequence = tweens.NewSequence();
  _currentSequence = sequence;
  // A target destroyed before the routine began leaves the sequence empty: it completes at the next update.
  const engine::TweenHandle tween = makeTween(tweens);
  sequence.Append(tween.SetEase(ease));
  co_await engine::WaitForCompletion(sequence);
}

engine::Routine AnimatorExtensions::ScaleRectByMultiplier(engine::RectTransform& targetObject, glm::vec3 convertTo,
                                                          float duration, engine::Ease ease) {
  return PlayInNewSequence(true, ease,
                           [target = engine::Ref<engine::RectTransform>(&targetObject), convertTo,
                            duration](engine::Tweener& tweens) {
                             if (!target) return engine::TweenHandle();
                             return engine::TweenLocalScale(tweens, target->GetTransform(), convertTo, duration);
                           });
}

engine::Routine AnimatorExtensions::LookAt(engine::Transform& targetObject, glm::vec3 towards, float duration,
                                           engine::Ease ease) {
  return PlayInNewSequence(true, ease,
                           [target = engine::Ref<engine::SceneObject>(&targetObject.Owner()), towards,
                            duration](engine::Tweener& tweens) {
                             if (!target) return engine::TweenHandle();
                             engine::Transform& transform = target->GetTransform();
                             return engine::TweenRotation(tweens, transform, FacingOrUnchanged(transform, towards),
                                                          duration);
                           });
}

engine::Routine AnimatorExtensions::RotationToQuaternion(engine::Transform& targetObject, glm::quat towards,
                                                         float duration, engine::Ease ease) {
  return PlayInNewSequence(false, ease,
                           [target = engine::Ref<engine::SceneObject>(&targetObject.Owner()), towards,
                            duration](engine::Tweener& tweens) {
                             if (!target) return engine::TweenHandle();
                             return engine::TweenRotation(tweens, target->GetTransform(), towards, duration);
                           });
}

engine::Routine AnimatorExtensions::MoveTo(engine::Transform& targetObject, glm::vec3 to, float duration,
                                           engine::Ease ease) {
  return PlayInNewSequence(false, ease,
                           [target = engine::Ref<engine::SceneObject>(&targetObject.Owner()), to,
                            duration](engine::Tweener& tweens) {
                             if (!target) return engine::TweenHandle();
                             return engine::TweenPosition(tweens, target->GetTransform(), to, duration);
                           });
}

void AnimatorExtensions::StopAllEffects() { engine::KillTweensOf(GetEngine().Tweens(), GetTransform()); }

glm::quat AnimatorExtensions::FacingOrUnchanged(const engine::Transform& transform, glm::vec3 point) {
  const glm::vec3 direction = point - transform.Position();
  if (!(glm::length(direction) > 1e-6f)) return transform.Rotation();
  return engine::LookRotation(direction);
}

}  // namespace game
