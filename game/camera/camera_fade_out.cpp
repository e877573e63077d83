#include "game/camera/camera_fade_out.h"

#include <cmath>
#include <functional>

#include "engine/routines/worker_pool.h"
#include "engine/runtime/engine.h"
#include "engine/ui/graphic_tweens.h"
#include "game/core/required_reference.h"

namespace game {

engine::Task<> CameraFadeOut::FadeIn() { return Fade(SceneIsFadeInEvent, 1.0f); }

engine::Task<> CameraFadeOut::FadeOut() { return Fade(SceneIsFadeOutEvent, 0.0f); }

engine::Task<> CameraFadeOut::Fade(GameEvent<>& started, float endAlpha) {
  // A fade still running stops where it is; the new one starts from that alpha.
  AnimationSequence.Kill();
  started.Raise();

  engine::Tweener& tweens = GetEngine().Tweens();
  AnimationSequence = tweens.NewSequence();
  const engine::TweenHandle alpha = engine::TweenAlpha(tweens, Required(Background, "Background"), endAlpha, Duration);
  AnimationSequence.Insert(0.0f, alpha);
  // A fade of no length takes its end alpha now: its task, and a next fade that kills this sequence, may both
  // come before the tween's first update.
  if (!(Duration > 0.0f)) alpha.Kill(true);

  // Whole seconds only: 1.5 sleeps 1 s, so the task may complete before the image has reached its end. Truncated
  // in double precision, so that no authored value overflows an integer.
  const double seconds = std::isfinite(Duration) && Duration > 0.0f ? std::trunc(static_cast<double>(Duration)) : 0.0;
  // A named job: g++ 12 may destroy a temporary inside a co_await expression twice.
  std::function<void()> sleep = [seconds] { engine::WorkerPool::Current().SleepRealtime(seconds); };
  co_await GetEngine().Workers().Run(std::move(sleep));
}

}  // namespace game
