#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_settings.h"
#include "game/battle/collectable_spawn_list.h"
#include "game/battle/enemy_templates_to_spawn.h"
#include "game/battle/hit_controller.h"
#include "game/battle/path.h"
#include "game/battle/path_system.h"
#include "game/battle/spawner.h"
#include "game/core/custom_objects_container.h"
#include "game/core/destroy_countdown.h"
#include "game/core/enemy_placements.h"
#include "game/core/pool.h"
#include "game/core/pool_manager.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/ai_sound_controller.h"
#include "game/enemies/range_weapon.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"
#include "support/code_template.h"
#include "support/enemy_scene.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"
#include "support/route_points.h"

namespace testing_support {

// A level's battle without its content files:
//
//   Character     a CharacterController that never starts: what the enemies look at
//   Round         BattleSettings, switched off: the tests start the round by hand
//   Pools         PoolManager with pools of the Freeze and Patrol enemies (one each, more on demand: a dead
//                 enemy comes back as the next one handed out), blood and marks (two each)
//   Paths         PathSystem; tests add their paths before AddSpawner
//   Hits          HitController at (0, 0, -10) looking along +z, shooting layer 12
//   the loader scene's interface, unless a test goes without it
//
// An enemy is a 1 m box tagged "Enemy" with brain, route follower, weapon, animation, sound and a 3 s countdown;
// its child "Head", 2 m above, a 1 m box tagged "EnemyHead" with a CustomObjectsContainer. Placements are recorded
// in a registry of the fixture's own.
class BattleTest : public QuietEngineTest {
 protected:
  static constexpr int kShotLayer = 12;
  static constexpr float kCountdown = 3.0f;
  static constexpr float kEffectTime = 1.0f;

  void SetUp() override {
    previousPlacements_ = game::EnemyPlacements::SetCurrent(&placements);
    if (withInterface) loader = BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
    engine::SceneObject& body = Engine().CreateObject("Character");
    body.GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
    body.AddComponent<game::CharacterController>()->SetEnabled(false);
    battle = Engine().CreateObject("Round").AddComponent<game::BattleSettings>();
    battle->SetEnabled(false);
    {
      engine::Engine::ConstructionScope scope(Engine());
      engine::SceneObject& pools = Engine().CreateObject("Pools");
      for (const auto& source : {freezeEnemy, patrolEnemy}) AddPool(pools, source, 1);
      bloodPool = &AddPool(pools, blood, 2);
      markPool = &AddPool(pools, mark, 2);
      pools.AddComponent<game::PoolManager>();
    }
    paths = Engine().CreateObject("Paths").AddComponent<game::PathSystem>();
    engine::SceneObject& hitObject = Engine().CreateObject("Hits");
    hitObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    hits = hitObject.AddComponent<game::HitController>();
    hits->LayerMask.value = 1u << kShotLayer;
  }

  void TearDown() override {
    QuietEngineTest::TearDown();
    game::EnemyPlacements::SetCurrent(previousPlacements_);
  }

  game::Pool& AddPool(engine::SceneObject& object, std::shared_ptr<const engine::Template> source, int count) {
    game::Pool& pool = *object.AddComponent<game::Pool>();
    pool.Template = std::move(source);
    pool.CountToAllocateInStart = count;
    return pool;
  }

  // An enemy's path of two points 4 m apart along +z, starting at `start`.
  game::Path& AddPath(const std::string& name, glm::vec3 start, game::OperatingMode mode = game::OperatingMode::Freeze,
                      bool open = true, game::SpawnMode spawnMode = game::SpawnMode::Infinite) {
    engine::Engine::ConstructionScope scope(Engine());
    game::Path& path = *Engine().CreateObject(name).AddComponent<game::Path>();
    path.PathTag = game::PathTag::AI;
    path.BrainMode = mode;
    path.Open = open;
    path.SpawnMode = spawnMode;
    path.PathPoints() = {AddPathPoint(Engine(), name + " start", start, 4.0f),
                         AddPathPoint(Engine(), name + " end", start + glm::vec3(0, 0, 4), 4.0f)};
    paths->Paths.emplace_back(&path);
    return path;
  }

  game::Spawner& AddSpawner() {
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& object = Engine().CreateObject("Spawner");
    object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    spawner = object.AddComponent<game::Spawner>();
    auto templates = std::make_shared<game::EnemyTemplatesToSpawn>();
    templates->AITemplates = {nullptr, patrolEnemy, freezeEnemy};
    spawner->EnemyTemplatesToSpawn = templates;
    auto effects = std::make_shared<game::CollectableSpawnList>();
    effects->TemplateBlood = blood;
    effects->TemplateTraceShot = mark;
    spawner->CollectableSpawnList = effects;
    return *spawner;
  }

  // Points the shot along +z from (x, y, -10).
  void Aim(float x, float y) { hits->GetTransform().SetPosition({x, y, -10.0f}); }

  static std::shared_ptr<CodeTemplate> EnemyTemplate(std::string name, game::OperatingMode mode) {
    return std::make_shared<CodeTemplate>(std::move(name), [mode](engine::SceneObject& root) {
      root.SetTag("Enemy");
      root.SetLayer(kShotLayer);
      root.AddComponent<engine::BoxCollider>();
      root.AddComponent<engine::Animator>()->SetController(EnemyAnimatorController());
      root.AddComponent<game::AIAnimationController>();
      root.AddComponent<game::AISoundController>();
      auto* weapon = root.AddComponent<game::RangeWeapon>();
      root.AddComponent<game::DestroyCountdown>()->CountDownTime = kCountdown;
      root.AddComponent<game::ModuleForMovingThroughSpecifiedPoints>();
      auto* brain = root.AddComponent<game::AIBrain>();
      brain->Mode = mode;
      brain->UnitWeapon = engine::Ref<game::UnitWeapon>(weapon);
      engine::SceneObject& head = root.GetEngine().CreateObjectIn(*root.GetScene(), "Head", &root.GetTransform());
      head.SetTag("EnemyHead");
      head.SetLayer(kShotLayer);
      head.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
      head.AddComponent<engine::BoxCollider>();
      head.AddComponent<game::CustomObjectsContainer>()->AIBrain = engine::Ref<game::AIBrain>(brain);
    });
  }

  static std::shared_ptr<CodeTemplate> EffectTemplate(std::string name) {
    return std::make_shared<CodeTemplate>(std::move(name), [](engine::SceneObject& root) {
      root.AddComponent<game::DestroyCountdown>()->CountDownTime = kEffectTime;
    });
  }

  // The enemy placed on `path`.
  game::AIBrain& EnemyOn(const game::Path& path) { return *path.Brain; }

  bool withInterface = true;
  std::shared_ptr<CodeTemplate> freezeEnemy = EnemyTemplate("Freezer", game::OperatingMode::Freeze);
  std::shared_ptr<CodeTemplate> patrolEnemy = EnemyTemplate("Patroller", game::OperatingMode::Patrol);
  std::shared_ptr<CodeTemplate> blood = EffectTemplate("Blood");
  std::shared_ptr<CodeTemplate> mark = EffectTemplate("Mark");

  game::EnemyPlacements placements;
  LoaderScene loader;
  game::BattleSettings* battle = nullptr;
  game::Pool* bloodPool = nullptr;
  game::Pool* markPool = nullptr;
  game::PathSystem* paths = nullptr;
  game::HitController* hits = nullptr;
  game::Spawner* spawner = nullptr;

 private:
  game::EnemyPlacements* previousPlacements_ = nullptr;
};

}  // namespace testing_support
