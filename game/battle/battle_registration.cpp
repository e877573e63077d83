#include "game/battle/battle_registration.h"

#include "engine/content/registry.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/battle/path_system.h"
#include "game/movement/ai_path_point.h"

namespace game {

void RegisterBattleComponents(engine::content::Registry& registry) {
  registry.Enum<BattleStatus>(
      "BattleStatus",
      {{"Victory", BattleStatus::Victory}, {"Defeat", BattleStatus::Defeat}, {"InProgress", BattleStatus::InProgress}});

  registry.Component<BattleSettings>("BattleSettings")
      .Field("_dontDestroyOnLoad", &BattleSettings::_dontDestroyOnLoad)
      .Field("_initialNumberEnemies", &BattleSettings::_initialNumberEnemies)
      .Field("_enemies", &BattleSettings::_enemies)
      .Field("_headshots", &BattleSettings::_headshots)
      .Field("_spentBullets", &BattleSettings::_spentBullets)
      .Field("_shootingAccuracy", &BattleSettings::_shootingAccuracy)
      .Field("DelayBeforeMovingToNextLevel", &BattleSettings::DelayBeforeMovingToNextLevel)
      .Event("NumberEnemiesHasChanged", &BattleSettings::NumberEnemiesHasChanged)
      .Event("NumberHeadshotsHasChanged", &BattleSettings::NumberHeadshotsHasChanged)
      .Event("SpentBulletsHasChanged", &BattleSettings::SpentBulletsHasChanged)
      .Event("ShootingAccuracyHasChanged", &BattleSettings::ShootingAccuracyHasChanged)
      .Event("RoundHasStarted", &BattleSettings::RoundHasStarted)
      .Event("RoundIsFinished", &BattleSettings::RoundIsFinished)
      .Event("RoundFailed", &BattleSettings::RoundFailed)
      .Event("MultiKill", &BattleSettings::MultiKill)
      .Event("EnemyWasKilled", &BattleSettings::EnemyWasKilled)
      .Operation("RoundStart", &BattleSettings::RoundStart)
      .Operation("RoundFinished", &BattleSettings::RoundFinished)
      .Operation("RoundEndedInFailure", &BattleSettings::RoundEndedInFailure)
      .Operation("SavingAfterCompletingLevel", &BattleSettings::SavingAfterCompletingLevel);

  registry.Enum<PathTag>("PathTag", {{"Player", PathTag::Player}, {"AI", PathTag::AI}});
  registry.Enum<SpawnMode>(
      "SpawnMode", {{"Infinite", SpawnMode::Infinite}, {"ForbiddenToSpawnAgain", SpawnMode::ForbiddenToSpawnAgain}});
  // Brain is set by the spawner, never authored.
  registry.Component<Path>("Path")
      .Field("PathTag", &Path::PathTag)
      .Field("BrainMode", &Path::BrainMode)
      .Field("_path", &Path::_path)
      .Field("ShotPoints", &Path::ShotPoints)
      .Field("SpawnPoint", &Path::SpawnPoint)
      .Field("SpawnMode", &Path::SpawnMode)
      .Field("MovementAtStart", &Path::MovementAtStart)
      .Field("Open", &Path::Open)
      .Operation("StartMovement", &Path::StartMovement);
  registry.Component<PathSystem>("PathSystem")
      .Field("_dontDestroyOnLoad", &PathSystem::_dontDestroyOnLoad)
      .Field("Paths", &PathSystem::Paths)
      .Field("PathPointTemplate", &PathSystem::PathPointTemplate);
}

}  // namespace game
