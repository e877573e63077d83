#pragma once

#include <cstddef>
#include <optional>

#include "app/trace_writer.h"
#include "engine/scene/object.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace engine {
class Engine;
}

namespace game {
class BattleSettings;
class CharacterController;
class GuiController;
class InputController;
class LoadHandler;
class UIAnimationController;
}  // namespace game

namespace app {

// Observes the game from outside and writes its events to a trace: the log, the settings store, device
// vibrations, and the events of whatever managers the loaded scenes hold. Watch() subscribes to managers that
// appeared since it last looked; call it after each frame. The game does not know the tracer exists.
class GameTracer {
 public:
  GameTracer(TraceWriter& out, engine::Engine& engine);
  ~GameTracer();
  GameTracer(const GameTracer&) = delete;
  GameTracer& operator=(const GameTracer&) = delete;

  void Watch();
  // The closing line: active scene, round status and counters (null where no level is loaded).
  void WriteSummary();

 private:
  void WatchBattle(game::BattleSettings& battle);
  void WatchInput(game::InputController& input);
  void WatchLoader(game::LoadHandler& loader);
  void WatchGui(game::GuiController& gui);
  void WatchAnimations(game::UIAnimationController& animations);

  TraceWriter& out_;
  engine::Log::ListenerId logListener_;
  std::optional<engine::SettingsStore::ObserverId> storeObserver_;
  engine::SettingsStore* observedStore_ = nullptr;

  engine::Ref<game::BattleSettings> battle_;
  engine::Ref<game::InputController> input_;
  engine::Ref<game::LoadHandler> loader_;
  engine::Ref<game::GuiController> gui_;
  engine::Ref<game::UIAnimationController> animations_;
};

}  // namespace app
