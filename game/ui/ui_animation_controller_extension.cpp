/*
 * Builds the animation primitives: each makes a new sequence, inserts its tweens at 0 so that they
 * run side by side, and waits for the sequence to complete. Those for scene objects share
 * PlayInNewSequence and differ only in the function that inserts the tweens; the two for images
 * follow the same steps themselves. AnimationSequence is shared and replaced by each primitive, so
 * each works on a local copy of the handle. Pulse chains growth and shrinking into a loop.
 */
#include "game/ui/ui_animation_controller_extension.h"

#include "engine/runtime/engine.h"
#include "engine/services/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"
#include "engine/ui/graphic_tweens.h"
// The creation step this base inherits reads the registered instance as the derived manager.
#include "game/ui/ui_animation_controller.h"

namespace game {
namespace {

constexpr float kSizeChangeTime = 1.0f;
constexpr float kGrowthShift = 0.01f;
// Half of kSizeChangeTime: the shift is over while the scale is still changing.
constexpr float kGrowthShiftTime = 0.5f;
constexpr float kPulseGrowth = 1.5f;
constexpr float kShakeRandomness = 5.0f;

}  // namespace

void UIAnimationControllerExtension::CheckingAnimationSequence() {
  AnimationSequence = GetEngine().Tweens().NewSequence();
}

// The body runs once the routine is started, which may be after the primitive that made it has
// returned. For that reason the insert functions capture their values by copy and the object comes
// as a testable reference.
template <class InsertTweens>
engine::Routine UIAnimationControllerExtension::PlayInNewSequence(engine::Ref<engine::SceneObject> gObject,
                                                                  bool activate, InsertTweens insertTweens) {
  CheckingAnimationSequence();
  // Ties the inserts and the wait to this routine's own sequence, whatever a later primitive
  // stores in the member.
  const engine::SequenceHandle sequence = AnimationSequence;
  if (gObject) {
    // Comes before the inserts, so the object is already active when its tweens are built.
    if (activate) gObject->SetActive(true);
    insertTweens(GetEngine().Tweens(), gObject->GetTransform(), sequence);
  }
  // Also reached when the object has gone, so a caller that chains primitives carries on as usual
  // and has to test its object itself.
  co_await engine::WaitForCompletion(sequence);
}

engine::Routine UIAnimationControllerExtension::IncreaseSizeEvent(engine::SceneObject& gObject,
                                                                  glm::vec3 targetLocalScale) {
  return PlayInNewSequence(&gObject, false,
                           [targetLocalScale](engine::Tweener& tweens, engine::Transform& transform,
                                              const engine::SequenceHandle& sequence) {
                             // The position is read anew at each growth and shrinking does not
                             // take the shift back, so the shifts add up: after 10 pulses the
                             // object stands 0.1 further along x.
                             const glm::vec3 shifted = transform.Position() + glm::vec3(kGrowthShift, 0.0f, 0.0f);
                             sequence.Insert(0.0f, engine::TweenPosition(tweens, transform, shifted, kGrowthShiftTime));
                             // Inserted at 0 like the shift, so the two overlap and the sequence
                             // lasts 1 s, not 1.5 s.
                             sequence.Insert(0.0f, engine::TweenLocalScale(tweens, transform, targetLocalScale,
                                                                           kSizeChangeTime)
                                                       .SetEase(engine::Ease::OutBack));
                           });
}

// The floating label uses this overload: without the position tween, repeated labels leave the
// object where it is.
engine::Routine UIAnimationControllerExtension::IncreaseSizeEvent(engine::SceneObject& gObject,
                                                                  glm::vec3 targetLocalScale, float duration) {
  return PlayInNewSequence(&gObject, false,
                           [targetLocalScale, duration](engine::Tweener& tweens, engine::Transform& transform,
                                                        const engine::SequenceHandle& sequence) {
                             sequence.Insert(
                                 0.0f, engine::TweenLocalScale(tweens, transform, targetLocalScale, duration)
                                           .SetEase(engine::Ease::OutBack));
                           });
}

engine::Routine UIAnimationControllerExtension::DecreaseSizeEvent(engine::SceneObject& gObject,
                                                                  glm::vec3 targetLocalScale) {
  return PlayInNewSequence(&gObject, false,
                           [targetLocalScale](engine::Tweener& tweens, engine::Transform& transform,
                                              const engine::SequenceHandle& sequence) {
                             // Deliberately a move to where the object already is: the growth's shift stays.
                             sequence.Insert(0.0f, engine::TweenPosition(tweens, transform, transform.Position(),
                                                                         kGrowthShiftTime));
                             // The longer of the two tweens, so it sets the length of the sequence
                             // at 1 s.
                             sequence.Insert(0.0f, engine::TweenLocalScale(tweens, transform, targetLocalScale,
                                                                           kSizeChangeTime)
                                                       .SetEase(engine::Ease::InCubic));
                           });
}

engine::Routine UIAnimationControllerExtension::AnimateAnInterfaceObject(engine::SceneObject& gObject) {
  // Turns the plain reference into a testable one before the coroutine begins; Pulse can then
  // notice that the object was destroyed, even before its first step.
  return Pulse(&gObject);
}

engine::Routine UIAnimationControllerExtension::Pulse(engine::Ref<engine::SceneObject> gObject) {
  if (!gObject) co_return;
  // Read once, outside the loop, so that both targets stay fixed and the cycles do not compound: a
  // scale of 1 goes to 1.5, back to 1, and to 1.5 again.
  const glm::vec3 scale = gObject->GetTransform().LocalScale();
  // With its object gone there is nothing left to pulse; the loop would only spin on empty sequences.
  while (gObject) {
    co_await IncreaseSizeEvent(*gObject, scale * kPulseGrowth);
    // The object may go during the second of growth, and the next call dereferences it.
    if (!gObject) break;
    co_await DecreaseSizeEvent(*gObject, scale);
  }
}

engine::Routine UIAnimationControllerExtension::StartTween(engine::SceneObject& gObject, glm::vec3 startPosition,
                                                           glm::vec3 targetPosition, float duration,
                                                           engine::Ease ease) {
  return PlayInNewSequence(&gObject, true,
                           [startPosition, targetPosition, duration, ease](
                               engine::Tweener& tweens, engine::Transform& transform,
                               const engine::SequenceHandle& sequence) {
                             // Happens when the routine runs, not when StartTween is called, and
                             // before the tween is inserted, so that the move begins here and not
                             // where the object stood.
                             transform.SetPosition(startPosition);
                             sequence.Insert(0.0f, engine::TweenPosition(tweens, transform, targetPosition, duration)
                                                       .SetEase(ease));
                           });
}

engine::Routine UIAnimationControllerExtension::StartShakeScaleTween(engine::SceneObject& gObject,
                                                                     glm::vec3 targetPosition, float duration,
                                                                     int vibrato, engine::Ease ease) {
  return PlayInNewSequence(&gObject, true,
                           [targetPosition, duration, vibrato, ease](engine::Tweener& tweens,
                                                                     engine::Transform& transform,
                                                                     const engine::SequenceHandle& sequence) {
                             // `targetPosition` is passed on as the strength of the shake; the
                             // object is not moved.
                             sequence.Insert(0.0f, engine::ShakeLocalScale(tweens, transform, targetPosition,
                                                                           duration, vibrato, kShakeRandomness,
                                                                           engine::Random::Global())
                                                       .SetEase(ease));
                           });
}

engine::Routine UIAnimationControllerExtension::SmoothChangeOfTransparencyImage(engine::Image& image, float endValue,
                                                                                float duration) {
  CheckingAnimationSequence();
  const engine::SequenceHandle sequence = AnimationSequence;
  // No start value is given, so the fade begins at the alpha the image has: after a flash to 0.4,
  // the way back runs from 0.4.
  sequence.Insert(0.0f, engine::TweenAlpha(GetEngine().Tweens(), image, endValue, duration));
  co_await engine::WaitForCompletion(sequence);
}

engine::Routine UIAnimationControllerExtension::SmoothIncreaseFillAmountInImage(engine::Image& image, float time) {
  CheckingAnimationSequence();
  const engine::SequenceHandle sequence = AnimationSequence;
  // The target is fixed at 1 and the time is given, so the speed depends on the start: over 2 s,
  // an image at 0.4 fills by 0.3 per second, an empty one by 0.5.
  sequence.Insert(0.0f, engine::TweenFillAmount(GetEngine().Tweens(), image, 1.0f, time));
  co_await engine::WaitForCompletion(sequence);
}

}  // namespace game
