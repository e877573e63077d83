#pragma once

#include "engine/routines/task.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_handles.h"
#include "engine/ui/image.h"
#include "game/core/game_event.h"

namespace game {

// Covers (FadeIn) and uncovers (FadeOut) the screen with a full-screen image. Each task completes after a
// real-time sleep of the whole seconds of Duration on a worker thread, independent of the tween, which lasts the
// full Duration; the last call drives the image.
class CameraFadeOut : public engine::Component {
 public:
  GameEvent<> SceneIsFadeInEvent;
  GameEvent<> SceneIsFadeOutEvent;
  engine::Ref<engine::Image> Background;
  float Duration = 1.0f;  // seconds

  engine::Task<> FadeIn();
  engine::Task<> FadeOut();

 protected:
  engine::SequenceHandle AnimationSequence;

 private:
  engine::Task<> Fade(GameEvent<>& started, float endAlpha);
};

}  // namespace game
