#pragma once

#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handles.h"
#include "engine/ui/image.h"
#include "game/core/singleton_behaviour.h"

namespace game {

class UIAnimationController;

// Base of the interface animations: primitives that each build one animation in a sequence of their own, start
// it and end once it has completed, so that callers can chain them or fire and forget them. Every primitive runs
// on scaled game time, so slow motion stretches it. A routine does nothing until it is started; the object it
// animates travels as a reference, and one destroyed by then leaves the sequence empty.
class UIAnimationControllerExtension : public SingletonBehaviour<UIAnimationController> {
 public:
  // The alpha of the image's colour goes linearly to `endValue` over `duration` seconds of scaled game time.
  engine::Routine SmoothChangeOfTransparencyImage(engine::Image& image, float endValue, float duration);
  // The image's fill amount goes linearly to 1 from wherever it is over `time` seconds of scaled game time; a
  // full image still takes the whole time.
  engine::Routine SmoothIncreaseFillAmountInImage(engine::Image& image, float time);

 protected:
  // Grows to `targetLocalScale` in 1 s with an overshoot (out-back) and shifts the object +0.01 along world x in
  // the first half second.
  engine::Routine IncreaseSizeEvent(engine::SceneObject& gObject, glm::vec3 targetLocalScale);
  // Grows to `targetLocalScale` in `duration` seconds with an overshoot (out-back), without a shift.
  engine::Routine IncreaseSizeEvent(engine::SceneObject& gObject, glm::vec3 targetLocalScale, float duration);
  // Shrinks to `targetLocalScale` in 1 s, slowly first (in-cubic); the shift of the growth is not undone.
  engine::Routine DecreaseSizeEvent(engine::SceneObject& gObject, glm::vec3 targetLocalScale);
  // Pulses without end between the object's scale as first read and 1.5 times it, about one cycle per 2 s. It
  // ends with this component or its object, or once the animated object has gone.
  engine::Routine AnimateAnInterfaceObject(engine::SceneObject& gObject);
  // Activates the object, puts it at the world position `startPosition` at once and moves it to
  // `targetPosition` over `duration` seconds with `ease`.
  engine::Routine StartTween(engine::SceneObject& gObject, glm::vec3 startPosition, glm::vec3 targetPosition,
                             float duration, engine::Ease ease);
  // Activates the object and shakes its local scale: `targetPosition` is the strength per axis, `vibrato` the
  // number of swings, fading out towards the end.
  engine::Routine StartShakeScaleTween(engine::SceneObject& gObject, glm::vec3 targetPosition, float duration,
                                       int vibrato, engine::Ease ease);

  // A new sequence for the primitive starting now; the one it replaces runs on to its end.
  void CheckingAnimationSequence();

  // The sequence of the primitive started last.
  engine::SequenceHandle AnimationSequence;

 private:
  // The common shape: a new sequence, the object activated when asked, the tweens `insertTweens` builds inserted
  // at 0, then a wait until that sequence has completed.
  template <class InsertTweens>
  engine::Routine PlayInNewSequence(engine::Ref<engine::SceneObject> gObject, bool activate,
                                    InsertTweens insertTweens);
  engine::Routine Pulse(engine::Ref<engine::SceneObject> gObject);
};

}  // namespace game
