#pragma once

#include "engine/routines/routine.h"
#include "engine/tween/tween_handles.h"
#include "engine/ui/image.h"
#include "game/core/singleton_behaviour.h"

namespace game {

class UIAnimationController;

// Base of the interface animations: primitives that each build one animation in a sequence of their own, start
// it and end once it has completed, so that callers can chain them or fire and forget them.
class UIAnimationControllerExtension : public SingletonBehaviour<UIAnimationController> {
 public:
  // The alpha of the image's colour goes linearly to `endValue` over `duration` seconds of scaled game time.
  engine::Routine SmoothChangeOfTransparencyImage(engine::Image& image, float endValue, float duration);
  // The image's fill amount goes linearly to 1 from wherever it is over `time` seconds of scaled game time; a
  // full image still takes the whole time.
  engine::Routine SmoothIncreaseFillAmountInImage(engine::Image& image, float time);

 protected:
  // A new sequence for the primitive starting now; the one it replaces runs on to its end.
  void CheckingAnimationSequence();

  // The sequence of the primitive started last.
  engine::SequenceHandle AnimationSequence;
};

}  // namespace game
