#pragma once

#include <optional>

#include "app/event_trace.h"
#include "app/trace_writer.h"
#include "engine/content/registry.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "engine/services/social_sdk.h"

namespace app {

// Observes the game from outside and writes to a trace: the log, the settings store, device vibrations, the global
// volume, sources that start, the time scale, the social SDK's app activations, and the game events of
// GameTracedEvents() raised by the components made after it, each before the event's listeners run. The game does
// not know the tracer exists. The engine and the registry must outlive it, and the engine keeps its social SDK
// while it lives.
class GameTracer {
 public:
  GameTracer(TraceWriter& out, engine::Engine& engine, const engine::content::Registry& registry);
  ~GameTracer();
  GameTracer(const GameTracer&) = delete;
  GameTracer& operator=(const GameTracer&) = delete;

  // The closing line: active scene, round status and counters (null where no level is loaded).
  void WriteSummary();

 private:
  TraceWriter& out_;
  engine::Engine& engine_;
  const engine::content::Registry& registry_;
  EventTrace events_;
  engine::Log::ListenerId logListener_;
  std::optional<engine::SettingsStore::ObserverId> storeObserver_;
  engine::SettingsStore* observedStore_ = nullptr;
  engine::Input::VibrationObserverId vibrationObserver_;
  engine::Audio::ObserverId volumeObserver_;
  engine::Audio::ObserverId soundObserver_;
  engine::Engine::TimeScaleObserverId timeScaleObserver_;
  engine::SocialSdk::ObserverId activationObserver_;
};

}  // namespace app
