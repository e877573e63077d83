#pragma once

#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handles.h"

namespace game {

// Makes its object grow and shrink without end, and offers one-shot scale-in and scale-back tweens.
class ChangeScale : public engine::Component {
 public:
  // Tweens the local scale to OriginalScale × `scalePersentsFromOriginal` (per axis) over `scaleInTime` with
  // `scaleInEase`, starting `scaleInDelay` seconds from now, after stopping the others.
  engine::TweenHandle ScaleIn(glm::vec3 scalePersentsFromOriginal, float scaleInTime, engine::Ease scaleInEase,
                              float scaleInDelay);
  // Back to OriginalScale with ScaleBackEase, over ScaleBackTime or `time` seconds, after stopping the others.
  engine::TweenHandle ScaleToOriginalSize();
  engine::TweenHandle ScaleToOriginalSize(float time);
  // Kills, without completing, every tween of this object's transform.
  void StopScaleEffects();

  float ScaleBackTime = 0.5f;  // the loop's growth takes twice as long
  int ScaleMultiplier = 2;
  engine::Ease ScaleBackEase = engine::Ease::Linear;
  glm::vec3 OriginalScale{1.0f};  // the local scale at creation; an authored value is overwritten
  bool ContinuousChangeOfSize = true;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Grows and shrinks back while ContinuousChangeOfSize is true before a growth. The factor it passes is
  // multiplied with OriginalScale once more by ScaleIn, so its peak is OriginalScale² × ScaleMultiplier per axis.
  engine::Routine ContinuousChangeMode();

 private:
  engine::TweenHandle _currentScaleTween;
};

}  // namespace game
