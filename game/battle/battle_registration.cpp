/*
 * Describes the battle code to the content registry by pairing strings with C++ types and members.
 * One function makes all the registrations: enums, the components that use them, the goal record,
 * two data assets and finally a check on whole scenes. Fields, events and operations are bound
 * through member pointers, so the strings stay the registered names even if a member is renamed in
 * C++. State that belongs to a running round is left out.
 */
#include "game/battle/battle_registration.h"

#include "engine/content/registry.h"
#include "game/battle/battle_settings.h"
#include "game/battle/collectable_spawn_list.h"
#include "game/battle/enemy_templates_to_spawn.h"
#include "game/battle/gameplay_event_system.h"
#include "game/battle/hit_controller.h"
#include "game/battle/path.h"
#include "game/battle/path_system.h"
#include "game/battle/placeable_enemies_check.h"
#include "game/battle/spawner.h"
#include "game/movement/ai_path_point.h"

namespace game {

// BattleSettings and Path name this function as a friend because it takes pointers to their
// private fields. Moving such a registration into another function needs a friend declaration
// there too.
void RegisterBattleComponents(engine::content::Registry& registry) {
  // The pairs are written by hand, so a new BattleStatus value has no registered name until it is
  // added here.
  registry.Enum<BattleStatus>(
      "BattleStatus",
      {{"Victory", BattleStatus::Victory}, {"Defeat", BattleStatus::Defeat}, {"InProgress", BattleStatus::InProgress}});

  // RoundIsStarted and BattleStatus are not registered, since RoundStart, RoundFinished and
  // RoundEndedInFailure write them as the round runs. The operations keep their own guards when
  // called through a binding: RoundStart, for one, returns at once in a started round.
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

  // The tag decides whether BrainMode matters: ReturnPathThatMatches compares the brain mode for
  // AI paths and ignores it for Player paths.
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
  // The order of Paths carries meaning: the spawner fills open paths from the front, and a search
  // for a matching path returns the first one.
  registry.Component<PathSystem>("PathSystem")
      .Field("_dontDestroyOnLoad", &PathSystem::_dontDestroyOnLoad)
      .Field("Paths", &PathSystem::Paths)
      .Field("PathPointTemplate", &PathSystem::PathPointTemplate);

  // The part hit is not registered; observers of HitTarget read it through PartHit.
  registry.Component<HitController>("HitController")
      .Field("_dontDestroyOnLoad", &HitController::_dontDestroyOnLoad)
      .Field("LayerMask", &HitController::LayerMask)
      .Event("HitTarget", &HitController::HitTarget)
      .Operation("CheckBulletHitsTarget", &HitController::CheckBulletHitsTarget);

  using Goal = GameplayEventSystem::Events;
  // A goal is a record, not a component, because goals are held by value in EventList and have no
  // scene object of their own.
  registry.Record<Goal>("GameplayEventSystem.Events")
      .Field("NumberOfRequiredKills", &Goal::NumberOfRequiredKills)
      .Field("RequiredHeadshots", &Goal::RequiredHeadshots)
      .Field("IsActive", &Goal::IsActive)
      .Event("RequiredConditionForTriggeringThisEventHasBeenReached",
             &Goal::RequiredConditionForTriggeringThisEventHasBeenReached);
  registry.Component<GameplayEventSystem>("GameplayEventSystem")
      .Field("EventList", &GameplayEventSystem::EventList)
      .Event("GoalReached", &GameplayEventSystem::GoalReached);

  // Order matters in AITemplates as well: of two templates with the same brain mode, the first is
  // used.
  registry.DataAsset<EnemyTemplatesToSpawn>("EnemyTemplatesToSpawn")
      .Field("AITemplates", &EnemyTemplatesToSpawn::AITemplates);
  registry.DataAsset<CollectableSpawnList>("CollectableSpawnList")
      .Field("TemplateTraceShot", &CollectableSpawnList::TemplateTraceShot)
      .Field("TemplateBlood", &CollectableSpawnList::TemplateBlood);
  // The counts are the spawner's own: set at its start and by its placing.
  registry.Component<Spawner>("Spawner")
      .Field("_dontDestroyOnLoad", &Spawner::_dontDestroyOnLoad)
      .Field("EnemyTemplatesToSpawn", &Spawner::EnemyTemplatesToSpawn, engine::content::kRequired)
      .Field("CollectableSpawnList", &Spawner::CollectableSpawnList, engine::content::kRequired)
      .Event("EnemyPlaced", &Spawner::EnemyPlaced)
      .Operation("SpawnEnemies", &Spawner::SpawnEnemies);

  // This looks across a whole level, which no single field can show: three enemy paths, one of
  // them closed and none reopening, are reported as 3 counted against 2 placeable.
  registry.AddSceneCheck(CheckThatEveryCountedEnemyCanBePlaced);
}

}  // namespace game
