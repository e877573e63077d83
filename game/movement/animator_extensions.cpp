/*
 * Turns single tweens on a transform into routines a caller can await. Each public effect hands
 * PlayInNewSequence its target and a small function that makes the tween; that routine builds the
 * sequence, applies the easing and waits for the end. Scaling and LookAt first clear the tweens of
 * this component's own transform, which need not be the target, while MoveTo and
 * RotationToQuaternion leave them running.
 */
#include "game/movement/animator_extensions.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"

namespace game {

// makeTween is taken by value so that it lives in the routine's frame; the lambdas below capture
// by value for the same reason, since the effect that made them has returned before they run.
template <class MakeTween>
engine::Routine AnimatorExtensions::PlayInNewSequence(bool stopEffectsFirst, engine::Ease ease,
                                                      engine::Ref<engine::SceneObject> target, MakeTween makeTween) {
  // Must come before the new tween is made: when the target is this component's own transform, a
  // later kill would take the new tween too.
  if (stopEffectsFirst) StopAllEffects();
  engine::Tweener& tweens = GetEngine().Tweens();
  // The previous sequence is not killed: it plays on to its own end.
  const engine::SequenceHandle sequence = tweens.NewSequence();
  _currentSequence = sequence;
  // A target destroyed before the routine began leaves the sequence empty: it completes at the next update.
  if (target) sequence.Append(makeTween(tweens, target->GetTransform()).SetEase(ease));
  co_await engine::WaitForCompletion(sequence);
}

engine::Routine AnimatorExtensions::ScaleRectByMultiplier(engine::RectTransform& targetObject, glm::vec3 convertTo,
                                                          float duration, engine::Ease ease) {
  return PlayInNewSequence(true, ease, engine::Ref<engine::SceneObject>(&targetObject.Owner()),
                           [convertTo, duration](engine::Tweener& tweens, engine::Transform& transform) {
                             return engine::TweenLocalScale(tweens, transform, convertTo, duration);
                           });
}

engine::Routine AnimatorExtensions::LookAt(engine::Transform& targetObject, glm::vec3 towards, float duration,
                                           engine::Ease ease) {
  return PlayInNewSequence(true, ease, engine::Ref<engine::SceneObject>(&targetObject.Owner()),
                           [towards, duration](engine::Tweener& tweens, engine::Transform& transform) {
                             // The facing is worked out once, when the routine first runs, from
                             // where the transform stands then; moving it during the turn does not
                             // correct the end rotation.
                             return engine::TweenRotation(tweens, transform, FacingOrUnchanged(transform, towards),
                                                          duration);
                           });
}

engine::Routine AnimatorExtensions::RotationToQuaternion(engine::Transform& targetObject, glm::quat towards,
                                                         float duration, engine::Ease ease) {
  // Passing false lets a turn and a MoveTo overlap on the same transform.
  return PlayInNewSequence(false, ease, engine::Ref<engine::SceneObject>(&targetObject.Owner()),
                           [towards, duration](engine::Tweener& tweens, engine::Transform& transform) {
                             return engine::TweenRotation(tweens, transform, towards, duration);
                           });
}

engine::Routine AnimatorExtensions::MoveTo(engine::Transform& targetObject, glm::vec3 to, float duration,
                                           engine::Ease ease) {
  return PlayInNewSequence(false, ease, engine::Ref<engine::SceneObject>(&targetObject.Owner()),
                           [to, duration](engine::Tweener& tweens, engine::Transform& transform) {
                             return engine::TweenPosition(tweens, transform, to, duration);
                           });
}

void AnimatorExtensions::StopAllEffects() { engine::KillTweensOf(GetEngine().Tweens(), GetTransform()); }

glm::quat AnimatorExtensions::FacingOrUnchanged(const engine::Transform& transform, glm::vec3 point) {
  const glm::vec3 direction = point - transform.Position();
  // Written as a negated comparison so that a NaN length, for which every comparison is false,
  // also keeps the current rotation.
  if (!(glm::length(direction) > 1e-6f)) return transform.Rotation();
  return engine::LookRotation(direction);
}

}  // namespace game
