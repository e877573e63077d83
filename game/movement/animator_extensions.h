#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handles.h"
#include "engine/tween/tweener.h"
#include "engine/ui/rect_transform.h"

namespace game {

// Base of components that move, turn or scale transforms smoothly. Each routine does nothing until it is first
// resumed; then it puts one tween into a new sequence and ends once that sequence has completed or been killed.
// The tween plays on inside the tweening library if the routine is stopped.
class AnimatorExtensions : public engine::Component {
 public:
  // Stops the effects of this component's own transform first. `convertTo` is the absolute local scale.
  engine::Routine ScaleRectByMultiplier(engine::RectTransform& targetObject, glm::vec3 convertTo, float duration,
                                        engine::Ease ease);
  // Turns until the forward axis points at the world point `towards` (world up); stops the effects of this
  // component's own transform first.
  engine::Routine LookAt(engine::Transform& targetObject, glm::vec3 towards, float duration, engine::Ease ease);
  engine::Routine RotationToQuaternion(engine::Transform& targetObject, glm::quat towards, float duration,
                                       engine::Ease ease);
  engine::Routine MoveTo(engine::Transform& targetObject, glm::vec3 to, float duration, engine::Ease ease);

  // Kills, without completing, every tween of this component's own transform; other transforms' tweens and
  // sequences are left alone.
  void StopAllEffects();

 protected:
  // The rotation that faces `point` from where `transform` stands, with world up; the current rotation when the
  // point is where it stands, since there is no direction to face.
  static glm::quat FacingOrUnchanged(const engine::Transform& transform, glm::vec3 point);

 private:
  // The target travels as a reference that notices its destruction: the routine may first run after it.
  template <class MakeTween>
  engine::Routine PlayInNewSequence(bool stopEffectsFirst, engine::Ease ease, engine::Ref<engine::SceneObject> target,
                                    MakeTween makeTween);

  engine::SequenceHandle _currentSequence;
};

}  // namespace game
