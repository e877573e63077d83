#include "game/ui/ui_animation_controller_extension.h"

#include "engine/runtime/engine.h"
#include "engine/tween/tween_waits.h"
#include "engine/ui/graphic_tweens.h"
// The creation step this base inherits reads the registered instance as the derived manager.
#include "game/ui/ui_animation_controller.h"

namespace game {

void UIAnimationControllerExtension::CheckingAnimationSequence() {
  AnimationSequence = GetEngine().Tweens().NewSequence();
}

engine::Routine UIAnimationControllerExtension::SmoothChangeOfTransparencyImage(engine::Image& image, float endValue,
                                                                                float duration) {
  CheckingAnimationSequence();
  const engine::SequenceHandle sequence = AnimationSequence;
  sequence.Insert(0.0f, engine::TweenAlpha(GetEngine().Tweens(), image, endValue, duration));
  co_await engine::WaitForCompletion(sequence);
}

engine::Routine UIAnimationControllerExtension::SmoothIncreaseFillAmountInImage(engine::Image& image, float time) {
  CheckingAnimationSequence();
  const engine::SequenceHandle sequence = AnimationSequence;
  sequence.Insert(0.0f, engine::TweenFillAmount(GetEngine().Tweens(), image, 1.0f, time));
  co_await engine::WaitForCompletion(sequence);
}

}  // namespace game
