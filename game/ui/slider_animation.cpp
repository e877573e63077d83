/*
 * Swings an object along x by awaiting one tween after another. Start launches the loop, and each
 * leg goes through LinearMovementForXAxis, which clears the transform's tweens before adding its
 * own.
 */
#include "game/ui/slider_animation.h"

#include "engine/runtime/engine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"

namespace game {

void SliderAnimation::Start() {
  // Read once here: setting IsActive later does not start the loop.
  if (IsActive) RunLoop();
}

engine::AsyncVoid SliderAnimation::RunLoop() { co_await LinearMovementInLoop(); }

engine::Routine SliderAnimation::LinearMovementInLoop() {
  // The loop outlives this component's routines, not the component: it stops once the component has gone.
  const engine::Ref<SliderAnimation> self(this);
  while (self && IsActive) {
    co_await engine::WaitForCompletion(LinearMovementForXAxis(YAxisOffset, MainDuration, false, MoveStyle));
    // The component may have gone during the wait. IsActive is not tested here, so an outward move
    // still gets its return.
    if (!self) break;
    co_await engine::WaitForCompletion(LinearMovementForXAxis(-YAxisOffset, MainDuration, false, MoveStyle));
  }
}

engine::TweenHandle SliderAnimation::LinearMovementForXAxis(float degreeDisplacement, float duration, bool snapping,
                                                            engine::Ease ease) {
  // Keeps two tweens from driving x at once.
  StopMoveEffects();
  _currentMoveTween = engine::TweenLocalPositionX(GetEngine().Tweens(), GetTransform(), degreeDisplacement, duration,
                                                  snapping)
                          .SetEase(ease);
  return _currentMoveTween;
}

void SliderAnimation::StopMoveEffects() { engine::KillTweensOf(GetEngine().Tweens(), GetTransform()); }

}  // namespace game
