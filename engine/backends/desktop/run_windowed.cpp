// Desktop backend: the windowed frame loop. (see run_windowed.h)

#include "engine/backends/desktop/run_windowed.h"

#include <memory>
#include <stdexcept>

#include "engine/backends/desktop/audio_device.h"
#include "engine/backends/desktop/frame_timer.h"
#include "engine/backends/desktop/haptic_rumble.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace engine {

int RunWindowed(Engine& engine, const WindowedRunOptions& options) {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  try {
    window = std::make_unique<Window>(options.window);
    renderer = std::make_unique<GlRenderer>(window->Api(), options.renderer);
  } catch (const std::runtime_error& error) {
    Log::Error(error.what());
    return 1;
  }
  AudioDevice audio;
  audio.Open();
  const HapticRumble haptics(engine.GetInput());

  engine.SetRenderer([&engine, &renderer] { renderer->Render(engine); });
  FrameTimer timer;
  while (window->PumpEvents(engine.GetInput())) {
    const float delta = timer.NextDelta();
    engine.Step(delta);
    window->Swap();
    if (options.frameShown) options.frameShown(delta, *renderer);
    if (options.shouldStop && options.shouldStop()) break;
  }
  engine.SetRenderer({});
  return 0;
}

}  // namespace engine
