/*
 * Turns what happens in the engine and the game into lines of a trace. The constructor hands the
 * game's events to an EventTrace and registers one observer each with the log, the settings store,
 * the input, the audio, the engine and the social SDK; every callback writes straight to the
 * shared writer. The destructor takes the observers off again, and WriteSummary adds the closing
 * line.
 */
#include "app/game_tracer.h"

#include "app/game_traced_events.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object_paths.h"
#include "game/battle/battle_settings.h"
#include "game/loading/load_handler.h"
#include "game/player/character_controller.h"

namespace app {

GameTracer::GameTracer(TraceWriter& out, engine::Engine& engine, const engine::content::Registry& registry)
    : out_(out), engine_(engine), registry_(registry), events_(out, engine, registry, GameTracedEvents()) {
  // Every level other than Info is written as "error", and the context field appears only when the
  // entry has one.
  logListener_ = engine::Log::AddListener([this](const engine::LogEntry& entry) {
    Json fields{{"level", entry.level == engine::LogLevel::Info ? "info" : "error"}, {"text", entry.message}};
    if (!entry.context.empty()) fields["context"] = entry.context;
    out_.Write("Log", fields);
  });
  // The store is remembered because another may have become current by the time the observer is
  // removed.
  observedStore_ = &engine::SettingsStore::Current();
  storeObserver_ = observedStore_->AddWriteObserver(
      [this](std::string_view key, int value) { out_.Write("Store", Json{{"key", key}, {"value", value}}); });
  vibrationObserver_ = engine.GetInput().AddVibrationObserver([this] { out_.Write("Vibrate"); });
  volumeObserver_ = engine.GetAudio().AddVolumeObserver([this](float value) { out_.Write("Volume", Json{{"value", value}}); });
  soundObserver_ = engine.GetAudio().AddStartObserver([this](const engine::AudioSource& source) {
    out_.Write("Sound", Json{{"source", engine::ObjectPath(source.Owner())}, {"clip", source.clip->File}});
  });
  timeScaleObserver_ =
      engine.AddTimeScaleObserver([this](float value) { out_.Write("TimeScale", Json{{"value", value}}); });
  activationObserver_ = engine.GetSocialSdk().AddActivationObserver([this] { out_.Write("AppActivation"); });
}

// The callbacks capture this object, so they must be gone before it is; a log entry written
// afterwards would otherwise call into a destroyed tracer.
GameTracer::~GameTracer() {
  engine_.GetSocialSdk().RemoveActivationObserver(activationObserver_);
  engine_.RemoveTimeScaleObserver(timeScaleObserver_);
  engine_.GetAudio().RemoveStartObserver(soundObserver_);
  engine_.GetAudio().RemoveVolumeObserver(volumeObserver_);
  engine_.GetInput().RemoveVibrationObserver(vibrationObserver_);
  engine::Log::RemoveListener(logListener_);
  // If the current store has been replaced, the remembered pointer may refer to a store that no
  // longer exists. It is then only compared, not followed.
  if (storeObserver_ && observedStore_ == &engine::SettingsStore::Current()) {
    observedStore_->RemoveWriteObserver(*storeObserver_);
  }
}

// The loader, the battle and the character are looked up separately, so the lives can be known
// while the battle's counters are null, or the other way round.
void GameTracer::WriteSummary() {
  Json fields;
  const auto loader = game::LoadHandler::Instance();
  fields["scene"] = loader ? Json(static_cast<int>(loader->ActiveScene)) : Json(nullptr);
  const auto battle = game::BattleSettings::Instance();
  const auto character = game::CharacterController::Instance();
  if (battle) {
    fields["status"] = EnumeratorName(registry_, battle->BattleStatus);
    fields["enemies"] = battle->Enemies();
    fields["headshots"] = battle->Headshots();
    fields["spentBullets"] = static_cast<int>(battle->SpentBullets());
    fields["accuracy"] = battle->ShootingAccuracy();
  } else {
    // The same keys are written as null, so the summary has the same fields whether or not a
    // battle exists.
    for (const char* key : {"status", "enemies", "headshots", "spentBullets", "accuracy"}) fields[key] = nullptr;
  }
  fields["lives"] = character ? Json(character->Lives()) : Json(nullptr);
  out_.Write("Summary", fields);
  out_.Flush();
}

}  // namespace app
