// Desktop backend: the windowed frame loop. (see run_windowed.h)

#include "engine/backends/desktop/run_windowed.h"

#include <memory>
#include <stdexcept>

#include <SDL2/SDL.h>

#include "engine/backends/desktop/audio_device.h"
#include "engine/backends/desktop/haptic_rumble.h"
#include "engine/backends/desktop/pacing_clock.h"
#include "engine/backends/desktop/stop_signals.h"
#include "engine/backends/desktop/windowed_frames.h"
#include "engine/backends/desktop/mixer_audio_output.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Sources play through the mixer when it runs on a driver that is heard; otherwise the engine stays on its silent
// output (the device has said why in one line).
void PlayThroughTheMixer(Engine& engine, const std::vector<std::filesystem::path>& soundFolders) {
  auto device = std::make_unique<AudioDevice>();
  if (!device->Open() || device->IsSilent()) return;
  if (engine.GetAudio().HoldsVoices()) {
    Log::Info("sound stays silent: audio sources were made before the sound device opened");
    return;
  }
  engine.GetAudio().SetOutput(std::make_unique<MixerAudioOutput>(std::move(device), soundFolders));
}

}  // namespace

int RunWindowed(Engine& engine, const WindowedRunOptions& options) {
  // First, so that a signal during the start-up also ends the run in order.
  const StopSignals signals;
  // Last out, after every device: SDL's own helpers (its D-Bus connection) end only with SDL itself.
  struct SdlShutdown {
    ~SdlShutdown() { SDL_Quit(); }
  } const sdlShutdown;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  try {
    window = std::make_unique<Window>(options.window);
    renderer = std::make_unique<GlRenderer>(window->Api(), options.renderer);
  } catch (const std::runtime_error& error) {
    Log::Error(error.what());
    return 1;
  }
  PlayThroughTheMixer(engine, options.soundFolders);
  const HapticRumble haptics(engine.GetInput());

  engine.SetRenderer([&engine, &renderer] { renderer->Render(engine); });
  MonotonicClock monotonicClock;
  WindowedFrames frames(engine, *window, options.clock ? *options.clock : monotonicClock, options.framesPerSecond);
  while (!signals.Requested()) {
    const WindowedFrames::Pass pass = frames.Next();
    if (pass == WindowedFrames::Pass::Closed) break;
    if (pass != WindowedFrames::Pass::Shown) continue;
    if (options.frameShown) options.frameShown(frames.LastDelta(), *renderer);
    if (options.shouldStop && options.shouldStop()) break;
  }
  engine.SetRenderer({});
  if (frames.Held()) engine.GetAudio().Output().SetPaused(false);
  renderer.reset();
  window.reset();
  return 0;
}

}  // namespace engine
