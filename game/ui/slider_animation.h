#pragma once

#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handles.h"

namespace game {

// Moves its object back and forth along its local x axis, between YAxisOffset and -YAxisOffset, for as long as
// IsActive is true when an outward move is due.
class SliderAnimation : public engine::Component {
 public:
  // Kills, without completing, every tween of this object's transform.
  void StopMoveEffects();

  bool IsActive = true;
  float MainDuration = 2.0f;  // seconds per move
  // The local x coordinate of the outward move; the return move goes to its negative. Named for y, used on x.
  float YAxisOffset = 25.0f;
  engine::Ease MoveStyle = engine::Ease::Linear;

 protected:
  void Start() override;

  // Out and back until IsActive is false before an outward move. Started from Start through the
  // asynchronous-method support, so it is not tied to this component's routines; it ends at its next step once
  // the component has gone.
  engine::Routine LinearMovementInLoop();
  // Tweens the local x coordinate to `degreeDisplacement` (absolute, not an offset) after stopping the others.
  engine::TweenHandle LinearMovementForXAxis(float degreeDisplacement, float duration, bool snapping,
                                             engine::Ease ease);

 private:
  engine::AsyncVoid RunLoop();

  engine::TweenHandle _currentMoveTween;
};

}  // namespace game
