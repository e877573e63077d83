#include "app/game_tracer.h"

#include "engine/runtime/engine.h"
#include "game/battle/battle_settings.h"
#include "game/player/character_controller.h"
#include "game/player/input_controller.h"
#include "game/loading/load_handler.h"
#include "game/ui/gui_controller.h"
#include "game/ui/ui_animation_controller.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

const char* NameOf(game::BattleStatus status) {
  switch (status) {
    case game::BattleStatus::Victory:
      return "Victory";
    case game::BattleStatus::Defeat:
      return "Defeat";
    case game::BattleStatus::InProgress:
      return "InProgress";
  }
  return "InProgress";
}

const char* NameOf(game::GuiController::UILayers layer) {
  using UILayers = game::GuiController::UILayers;
  switch (layer) {
    case UILayers::MainLayer:
      return "MainLayer";
    case UILayers::SettingsLayer:
      return "SettingsLayer";
    case UILayers::GameplayLayer:
      return "GameplayLayer";
    case UILayers::None:
      return "None";
  }
  return "None";
}

// True once per new instance: the first time `now` names a manager that `seen` does not.
template <class T>
bool Arrived(engine::Ref<T>& seen, const engine::Ref<T>& now) {
  if (!now.Exists() || now == seen) return false;
  seen = now;
  return true;
}

}  // namespace

GameTracer::GameTracer(TraceWriter& out, engine::Engine& engine) : out_(out) {
  logListener_ = engine::Log::AddListener([this](const engine::LogEntry& entry) {
    Json fields{{"level", entry.level == engine::LogLevel::Info ? "info" : "error"}, {"text", entry.message}};
    if (!entry.context.empty()) fields["context"] = entry.context;
    out_.Write("Log", fields);
  });
  observedStore_ = &engine::SettingsStore::Current();
  storeObserver_ = observedStore_->AddWriteObserver(
      [this](std::string_view key, int value) { out_.Write("Store", Json{{"key", key}, {"value", value}}); });
  engine.GetInput().AddVibrationObserver([this] { out_.Write("Vibrate"); });
}

GameTracer::~GameTracer() {
  engine::Log::RemoveListener(logListener_);
  if (storeObserver_ && observedStore_ == &engine::SettingsStore::Current()) {
    observedStore_->RemoveWriteObserver(*storeObserver_);
  }
}

void GameTracer::Watch() {
  if (Arrived(battle_, game::BattleSettings::Instance())) WatchBattle(*battle_);
  if (Arrived(input_, game::InputController::Instance())) WatchInput(*input_);
  if (Arrived(loader_, game::LoadHandler::Instance())) WatchLoader(*loader_);
  if (Arrived(gui_, game::GuiController::Instance())) WatchGui(*gui_);
  if (Arrived(animations_, game::UIAnimationController::Instance())) WatchAnimations(*animations_);
}

void GameTracer::WatchBattle(game::BattleSettings& battle) {
  const engine::Ref<engine::Object> owner(&battle);
  auto plain = [&](game::GameEvent<>& event, const char* name) {
    event.Subscribe([this, name] { out_.Write(name); }, owner);
  };
  auto counter = [&](game::IntEvent& event, const char* name) {
    event.Subscribe([this, name](const int& value) { out_.Write(name, Json{{"value", value}}); }, owner);
  };
  plain(battle.RoundHasStarted, "RoundHasStarted");
  plain(battle.RoundIsFinished, "RoundIsFinished");
  plain(battle.RoundFailed, "RoundFailed");
  plain(battle.EnemyWasKilled, "EnemyWasKilled");
  plain(battle.MultiKill, "MultiKill");
  counter(battle.NumberEnemiesHasChanged, "NumberEnemiesHasChanged");
  counter(battle.NumberHeadshotsHasChanged, "NumberHeadshotsHasChanged");
  counter(battle.SpentBulletsHasChanged, "SpentBulletsHasChanged");
  counter(battle.ShootingAccuracyHasChanged, "ShootingAccuracyHasChanged");
}

void GameTracer::WatchInput(game::InputController& input) {
  const engine::Ref<engine::Object> owner(&input);
  input.TouchBegan.Subscribe([this] { out_.Write("TouchBegan"); }, owner);
  input.TouchEnded.Subscribe([this] { out_.Write("TouchEnded"); }, owner);
  input.TouchingAnEmptySpace.Subscribe([this] { out_.Write("TouchingAnEmptySpace"); }, owner);
}

void GameTracer::WatchLoader(game::LoadHandler& loader) {
  const engine::Ref<engine::Object> owner(&loader);
  loader.SceneLoadingHasStarted.Subscribe(
      [this](const game::ScenesInBuild& scene) {
        out_.Write("SceneLoadingHasStarted", Json{{"scene", static_cast<int>(scene)}});
      },
      owner);
  loader.LoadProgressHasChange.Subscribe(
      [this](const float& value) { out_.Write("LoadProgressHasChange", Json{{"value", value}}); }, owner);
  loader.LoadProcessComplete.Subscribe(
      [this](const game::ScenesInBuild& scene) {
        out_.Write("LoadProcessComplete", Json{{"scene", static_cast<int>(scene)}});
      },
      owner);
}

void GameTracer::WatchGui(game::GuiController& gui) {
  gui.CurrentLayerStored.Subscribe(
      [this](const game::GuiController::UILayers& layer) { out_.Write("Layer", Json{{"layer", NameOf(layer)}}); },
      engine::Ref<engine::Object>(&gui));
}

void GameTracer::WatchAnimations(game::UIAnimationController& animations) {
  animations.AnimatedLabelShown.Subscribe(
      [this](const std::string& text) { out_.Write("Label", Json{{"text", text}}); },
      engine::Ref<engine::Object>(&animations));
}

void GameTracer::WriteSummary() {
  Json fields;
  const auto loader = game::LoadHandler::Instance();
  fields["scene"] = loader ? Json(static_cast<int>(loader->ActiveScene)) : Json(nullptr);
  const auto battle = game::BattleSettings::Instance();
  const auto character = game::CharacterController::Instance();
  if (battle) {
    fields["status"] = NameOf(battle->BattleStatus);
    fields["enemies"] = battle->Enemies();
    fields["headshots"] = battle->Headshots();
    fields["spentBullets"] = static_cast<int>(battle->SpentBullets());
    fields["accuracy"] = battle->ShootingAccuracy();
  } else {
    for (const char* key : {"status", "enemies", "headshots", "spentBullets", "accuracy"}) fields[key] = nullptr;
  }
  fields["lives"] = character ? Json(character->Lives()) : Json(nullptr);
  out_.Write("Summary", fields);
  out_.Flush();
}

}  // namespace app
