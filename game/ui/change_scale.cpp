/*
 * Runs the local scale through one tween at a time: both scale methods first kill what still runs
 * on the transform, then keep the new tween in _currentScaleTween. The loop alternates growth and
 * return and waits on that handle between the two.
 */
#include "game/ui/change_scale.h"

#include "engine/runtime/engine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"

namespace game {

// Start launches the loop that changes the scale, so the base is read here, ahead of the first
// tween.
void ChangeScale::Awake() { OriginalScale = GetTransform().LocalScale(); }

void ChangeScale::Start() {
  if (ContinuousChangeOfSize) StartRoutine(ContinuousChangeMode());
}

void ChangeScale::OnDisable() { StopScaleEffects(); }

engine::Routine ChangeScale::ContinuousChangeMode() {
  while (ContinuousChangeOfSize) {
    // With ScaleBackTime at 0.5 the growth lasts 1 second and the return 0.5, so a cycle takes 1.5
    // seconds.
    ScaleIn(OriginalScale * static_cast<float>(ScaleMultiplier), ScaleBackTime * 2.0f, engine::Ease::InQuint, 0.0f);
    co_await engine::WaitForCompletion(_currentScaleTween);
    ScaleToOriginalSize(ScaleBackTime);
    co_await engine::WaitForCompletion(_currentScaleTween);
  }
}

engine::TweenHandle ChangeScale::ScaleIn(glm::vec3 scalePersentsFromOriginal, float scaleInTime,
                                         engine::Ease scaleInEase, float scaleInDelay) {
  // The kill has to come before the new tween is made; afterwards it would take that one as well.
  StopScaleEffects();
  engine::Tweener& tweens = GetEngine().Tweens();
  _currentScaleTween =
      engine::TweenLocalScale(tweens, GetTransform(), OriginalScale * scalePersentsFromOriginal, scaleInTime)
          .SetEase(scaleInEase);
  // The delay is the tween's place in a sequence of its own; a delay that is not a positive number is none.
  if (scaleInDelay > 0.0f) tweens.NewSequence().Insert(scaleInDelay, _currentScaleTween);
  return _currentScaleTween;
}

engine::TweenHandle ChangeScale::ScaleToOriginalSize() { return ScaleToOriginalSize(ScaleBackTime); }

engine::TweenHandle ChangeScale::ScaleToOriginalSize(float time) {
  StopScaleEffects();
  _currentScaleTween =
      engine::TweenLocalScale(GetEngine().Tweens(), GetTransform(), OriginalScale, time).SetEase(ScaleBackEase);
  return _currentScaleTween;
}

void ChangeScale::StopScaleEffects() { engine::KillTweensOf(GetEngine().Tweens(), GetTransform()); }

}  // namespace game
