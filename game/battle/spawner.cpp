/*
 * Places enemies on the level's open paths and the effects that shots leave behind. Start tells
 * BattleSettings how many enemies the level has and runs a first placing pass. Each enemy's
 * DestroyCountdown then calls SpawnEnemies, which runs another pass after a delay, so deaths drive
 * the later placements. Blood and bullet marks share one helper that takes an instance from the
 * pool, turns it and sets off its countdown.
 */
#include "game/battle/spawner.h"

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/routines/waits.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/battle/path_system.h"
#include "game/core/destroy_countdown.h"
#include "game/core/enemy_placements.h"
#include "game/core/extension_methods.h"
#include "game/core/pool_manager.h"
#include "game/core/required_reference.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_brain.h"
#include "game/movement/ai_path_point.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"

namespace game {
namespace {

constexpr float kSmoothMovementTimeOfLatePlacement = 0.8f;

}  // namespace

void Spawner::Start() {
  const int enemies = Required(PathSystem::Instance(), "PathSystem").ReturnNumberOfEnemiesOnScene();
  // Set before the routine is started, because the routine compares against it first.
  MaxAmountAIPerLevel = enemies;
  Required(BattleSettings::Instance(), "BattleSettings").SetEnemies(enemies);
  StartRoutine(SpawnNewEnemyWhenTimeIsRight(0.0f));
}

void Spawner::SpawnEnemies(float delay) { StartRoutine(SpawnNewEnemyWhenTimeIsRight(delay)); }

engine::Routine Spawner::SpawnNewEnemyWhenTimeIsRight(float delay) {
  // The current amount counts placements and does not go down here when an enemy dies. With 4
  // enemy paths, one of them closed, the first pass places 3, and a path reopened by a death can
  // take the fourth.
  if (CurrentAmountAIPerLevel >= MaxAmountAIPerLevel) co_return;
  co_await engine::WaitForSeconds(delay);
  // Fetched after the wait, so no reference to the path system is held across it.
  const PathSystem& paths = Required(PathSystem::Instance(), "PathSystem");
  // By index, reading the list afresh: a placement may change it.
  for (std::size_t i = 0; i < paths.Paths.size(); ++i) {
    Path* path = paths.Paths[i].Get();
    if (path == nullptr || !path->Open || path->PathTag == PathTag::Player) continue;
    // An empty result means that nothing was placed, and it must not use up one of the level's
    // enemies.
    if (InstantiateEnemy(*path)) CurrentAmountAIPerLevel += 1;
  }
}

engine::Ref<AIBrain> Spawner::InstantiateEnemy(Path& targetPath) {
  if (!EnemyTemplatesToSpawn) throw std::logic_error("missing EnemyTemplatesToSpawn");
  const std::shared_ptr<const engine::Template> source = EnemyTemplatesToSpawn->GetAITemplateByMode(targetPath.BrainMode);
  if (!source) {
    throw std::logic_error("no enemy template for the brain mode of path '" + targetPath.Owner().Name() + "'");
  }
  // An unauthored spawn point was filled in by Path::Awake, so that step has to come before any
  // placement.
  const engine::Transform& spawnPoint = Required(targetPath.SpawnPoint, "SpawnPoint").GetTransform();
  const engine::Ref<engine::SceneObject> instance =
      PoolManager::Instantiate(*source, spawnPoint.Position(), spawnPoint.Rotation());
  // Nothing on the path has changed yet, so it stays open for a later pass.
  if (!instance) return {};
  AIBrain* brain = instance->GetComponent<AIBrain>();
  auto* follower = instance->GetComponent<ModuleForMovingThroughSpecifiedPoints>();
  // Both components are looked up on the root alone; a template that keeps either on a child ends
  // here.
  if (brain == nullptr || follower == nullptr) {
    throw std::logic_error("enemy '" + instance->Name() + "' has no AIBrain and route follower on its root");
  }
  // The brain never clears its own dead flag, nor its animation's: an enemy handed back by the pool must stand up
  // and be killable again.
  brain->SetIsDead(false);
  if (AIAnimationController* animation = brain->AIAnimationController.Get()) animation->SetDead(false);
  targetPath.Brain = engine::Ref<AIBrain>(brain);
  if (EnemyPlacements::IsInstalled()) EnemyPlacements::Current().Record(instance);
  // Listeners find the path's Brain already set, while the path itself still reads as open.
  EnemyPlaced.Raise(engine::Ref<Path>(&targetPath));

  // These append, deliberately: an instance placed before keeps its earlier subscription and entries.
  Required(brain->DestroyCountdown, "DestroyCountdown").ObjectDestroy.Subscribe(this, &Spawner::SpawnEnemies);
  brain->ShotPoints.insert(brain->ShotPoints.end(), targetPath.ShotPoints.begin(), targetPath.ShotPoints.end());
  follower->AllPathPoints.insert(follower->AllPathPoints.end(), targetPath.PathPoints().begin(),
                                 targetPath.PathPoints().end());
  follower->SetLookAtTarget(&Required(CharacterController::Instance(), "CharacterController").GetTransform());
  brain->Path = engine::Ref<Path>(&targetPath);
  // Closes the path so that later passes skip it until the enemy's death reopens it.
  targetPath.Open = false;

  if (Required(BattleSettings::Instance(), "BattleSettings").RoundIsStarted) {
    // Enemies placed before the round are set up by their own start-up and the round's start.
    brain->SubscribeToEvents();
    follower->SmoothMovementTime = kSmoothMovementTimeOfLatePlacement;
    // Needs the points appended above; a path without MovementAtStart leaves its late enemy
    // standing.
    if (targetPath.MovementAtStart) follower->StartMovingThroughPoints();
  }
  return targetPath.Brain;
}

engine::Ref<engine::SceneObject> Spawner::InstantiateTraceShot(glm::vec3 point, glm::vec3 normal) {
  // A missing list becomes an empty template, so InstantiateEffect reports both cases with the
  // same error. The address of normal is good for the length of the call, which is as long as it
  // is used.
  return InstantiateEffect(CollectableSpawnList ? CollectableSpawnList->TemplateTraceShot : nullptr,
                           "TemplateTraceShot", point, &normal);
}

engine::Ref<engine::SceneObject> Spawner::InstantiateBlood(glm::vec3 point) {
  // No up direction is given, so blood keeps the rotation worked out from the point and the
  // spawner's position.
  return InstantiateEffect(CollectableSpawnList ? CollectableSpawnList->TemplateBlood : nullptr, "TemplateBlood",
                           point, nullptr);
}

engine::Ref<engine::SceneObject> Spawner::InstantiateEffect(const std::shared_ptr<const engine::Template>& source,
                                                            const char* name, glm::vec3 point, const glm::vec3* up) {
  if (!source) throw std::logic_error(std::string("missing ") + name);
  const glm::quat rotation = ExtensionMethods::GetRotationRelativeToVector(point, GetTransform().Position());
  const engine::Ref<engine::SceneObject> instance = PoolManager::Instantiate(*source, point, rotation);
  if (!instance) return {};
  engine::Transform& transform = instance->GetTransform();
  // glm::rotation gives the shortest turn between two unit vectors, hence the normalize; a zero
  // normal has no direction to give. Multiplied on the left, the turn is applied in world space
  // after the present rotation. For an up of (0, 1, 0) and a wall normal of (1, 0, 0) it is a
  // quarter turn that lays the mark's up along the normal.
  if (up != nullptr) transform.SetRotation(glm::rotation(transform.Up(), glm::normalize(*up)) * transform.Rotation());
  DestroyCountdown* countdown = instance->GetComponentInChildren<DestroyCountdown>(true);
  if (countdown == nullptr) throw std::logic_error("'" + instance->Name() + "' has no DestroyCountdown");
  countdown->DestoyObject();
  return instance;
}

}  // namespace game
