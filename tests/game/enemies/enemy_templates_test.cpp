/*
 * Runs the shipped enemy, barrel and effect templates in a small battlefield parsed from a string.
 * SetUp instantiates that scene, and the tests then take instances from its pools through
 * PoolManager; PlaceOnWalk also wires an enemy to the path. Parameterised tests repeat the same
 * checks for each enemy and each effect template, covering wiring, walking and firing, poses and
 * the return to the pool. The remaining tests cover materials, raycasts, the barrel's blast and
 * the bullet mark. Timings are derived from the speeds and countdowns in the content, so changing
 * those files can move the expected moments.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/content_setup.h"
#include "engine/animation/animator.h"
#include "engine/content/content_library.h"
#include "engine/content/instantiation.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/backends/gl/particle_batch.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/core/custom_objects_container.h"
#include "game/core/destroy_countdown.h"
#include "game/core/pool.h"
#include "game/core/pool_manager.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/barrel.h"
#include "game/enemies/bomb_explode_effect.h"
#include "game/enemies/bullet.h"
#include "game/enemies/range_weapon.h"
#include "game/enemies/weapon.h"
#include "game/movement/ai_path_point.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::IsEmpty;

// The shipped templates in a small battlefield: the round, the character they aim at, a pool for every template,
// an enemy path from (0, 0, 10) to (0, 0, 14) that shoots at its end, and a barrel at (3, 0, 14).
constexpr const char* kBattlefield = R"({"objects": [
  {"name": "Round", "components": [{"type": "BattleSettings", "enabled": false, "fields": {"_enemies": 3}}]},
  {"name": "Character", "transform": {"position": [0, 0, 30]},
   "components": [{"type": "CharacterController", "enabled": false}]},
  {"name": "Pools", "components": [
    {"type": "Pool", "fields": {"Template": "templates/enemy_freeze.json", "CountToAllocateInStart": 2}},
    {"type": "Pool", "fields": {"Template": "templates/enemy_patrol.json", "CountToAllocateInStart": 1}},
    {"type": "Pool", "fields": {"Template": "templates/enemy_runner.json", "CountToAllocateInStart": 1}},
    {"type": "Pool", "fields": {"Template": "templates/missile.json", "CountToAllocateInStart": 2}},
    {"type": "Pool", "fields": {"Template": "templates/blood.json", "CountToAllocateInStart": 1}},
    {"type": "Pool", "fields": {"Template": "templates/bullet_mark.json", "CountToAllocateInStart": 1}},
    {"type": "Pool", "fields": {"Template": "templates/explosion.json", "CountToAllocateInStart": 1}},
    {"type": "PoolManager"}
  ]},
  {"name": "Walk", "components": [{"type": "Path", "fields": {
    "PathTag": "AI",
    "_path": [{"object": "Walk/Start", "component": "AIPathPoint"}, {"object": "Walk/End", "component": "AIPathPoint"}],
    "ShotPoints": [{"object": "Walk/End", "component": "AIPathPoint"}],
    "MovementAtStart": true
  }}], "children": [
    {"name": "Start", "transform": {"position": [0, 0, 10]},
     "components": [{"type": "AIPathPoint", "fields": {"MovementCharacteristics": {"Speed": 4}}}]},
    {"name": "End", "transform": {"position": [0, 0, 14]},
     "components": [{"type": "AIPathPoint", "fields": {"MovementCharacteristics": {"Speed": 2}}}]}
  ]},
  {"template": "templates/barrel.json", "name": "Barrel", "transform": {"position": [3, 0, 14]}}
]})";

// The transform at a path of child names below `root`; fails the test when a name is missing.
const engine::Transform* PathIn(const engine::SceneObject& root, std::initializer_list<const char*> names) {
  // Descends one level per name, so each name must be a direct child of the object before it.
  const engine::SceneObject* at = &root;
  for (const char* name : names) {
    at = at->FindChild(name);
    if (!at) {
      ADD_FAILURE() << "no child " << name;
      // The root stands in for the missing transform so that callers can dereference the result at
      // once. ADD_FAILURE has already marked the test as failed but does not stop it.
      return &root.GetTransform();
    }
  }
  return &at->GetTransform();
}

// One row per shipped enemy. The name serves twice: as the expected object name and as the suffix
// of the test's name.
struct TemplateCase {
  const char* file;
  const char* name;
  OperatingMode mode;
  // On the walk: 2 s to its end, where the brain attacks (a runner 3 s after arriving), then the 1 s cool-down.
  double firstMissile;
};

std::string CaseName(const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.name; }

// The walk is 4 m long and takes 2 s, which fits the speed of 2 at End rather than the 4 at Start.
// Freeze and patrol then fire after the cool-down, 2 + 1 = 3 s; the runner waits 3 s more, 2 + 3 +
// 1 = 6 s.
const TemplateCase kEnemyTemplates[] = {
    {"templates/enemy_freeze.json", "EnemyFreeze", OperatingMode::Freeze, 3.0},
    {"templates/enemy_patrol.json", "EnemyPatrol", OperatingMode::Patrol, 3.0},
    {"templates/enemy_runner.json", "EnemyRunner", OperatingMode::ReachEndPoint, 6.0},
};

class EnemyTemplatesTest : public testing_support::EngineTest {
 protected:
  // Registers into a registry that library already refers to; this has to happen before SetUp
  // parses the battlefield.
  EnemyTemplatesTest() { app::RegisterAllContentTypes(registry); }

  // Builds the battlefield in two passes, steps one frame and keeps the walk for PlaceOnWalk. The
  // parsed description is stored in a member, so it outlives the instantiation that reads it.
  void SetUp() override {
    const auto loaded = library.ParseScene("scenes/battlefield.json", kBattlefield);
    ASSERT_THAT(loaded.errors, IsEmpty());
    battlefield = loaded.value;
    {
      engine::Engine::ConstructionScope scope(Engine());
      engine::content::Instantiation instantiation(Engine(), Engine().ActiveScene(), *battlefield, nullptr, false);
      // CreateNext does the work in the condition, so the body is empty. The loop ends when all
      // objects exist or when CreateNext returns false.
      while (!instantiation.AllCreated() && instantiation.CreateNext()) {
      }
      // Fields come after creation because they refer to other objects: the Path on Walk names
      // Walk/Start and Walk/End, which are its own children and have to exist before the
      // references can be resolved.
      instantiation.ApplyFields();
    }
    // The construction scope has closed by now, so this first frame runs with all fields applied.
    Step();
    walk = Engine().FindObject("Walk")->GetComponent<Path>();
  }

  // Hands out a reference into a shared template, so the pointer is stored in templates to keep it
  // alive for the rest of the test. EXPECT is used since an ASSERT cannot return from a function
  // with a result.
  const engine::Template& TemplateOf(const char* file) {
    const auto loaded = library.LoadTemplate(file);
    EXPECT_THAT(loaded.errors, IsEmpty());
    templates.push_back(loaded.value);
    return *loaded.value;
  }

  // What the spawner does with an enemy it places before the round starts.
  AIBrain& PlaceOnWalk(const char* file) {
    // Walk authors no spawn point, so SpawnPoint is its first point and the enemy appears at (0,
    // 0, 10). The quaternion {1, 0, 0, 0} has w first and means no rotation.
    const Path& path = *walk;
    engine::SceneObject& enemy =
        *PoolManager::Instantiate(TemplateOf(file), path.SpawnPoint->GetTransform().Position(), {1, 0, 0, 0});
    AIBrain& brain = *enemy.GetComponent<AIBrain>();
    auto& follower = *enemy.GetComponent<ModuleForMovingThroughSpecifiedPoints>();
    // The brain gets the points to shoot from and the follower the whole route. Both lists are
    // appended to, so this relies on a freshly taken instance whose lists are still empty.
    brain.ShotPoints.insert(brain.ShotPoints.end(), path.ShotPoints.begin(), path.ShotPoints.end());
    follower.AllPathPoints.insert(follower.AllPathPoints.end(), path.PathPoints().begin(), path.PathPoints().end());
    follower.SetLookAtTarget(&CharacterController::Instance()->GetTransform());
    // Set before the tests raise RoundHasStarted, so the brain knows its path when the round
    // begins.
    brain.Path = engine::Ref<Path>(walk);
    return brain;
  }

  // Initialised from top to bottom: library needs registry, and scenes needs library.
  engine::content::Registry registry;
  engine::content::ContentLibrary library{registry, app::AssetsFolder()};
  // Names the engine's layers after the build.
  engine::content::SceneLibrary scenes{Engine(), library};
  std::shared_ptr<const engine::content::HierarchyDescription> battlefield;
  std::vector<std::shared_ptr<const engine::content::ContentTemplate>> templates;
  Path* walk = nullptr;
};

// Adds the parameter on a separate class, so tests written for EnemyTemplatesTest run once while
// those written for this class run once per row of kEnemyTemplates.
class EachEnemyTemplate : public EnemyTemplatesTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(EachEnemyTemplate, IsWiredForHitsAimAndItsMode) {
  const TemplateCase& wanted = GetParam();
  AIBrain& brain = PlaceOnWalk(wanted.file);
  engine::SceneObject& enemy = brain.Owner();
  // One frame passes before the wiring is read, because some of it, such as showing the weapon
  // model, happens at a component's first frame.
  Step();
  const int shootable = *Engine().GetLayers().Find("Shootable");

  EXPECT_EQ(enemy.Name(), wanted.name) << "pool instances bear their template's name";
  EXPECT_EQ(brain.Mode, wanted.mode);
  EXPECT_EQ(brain.UnitWeapon.Get(), enemy.GetComponent<RangeWeapon>());
  // Asserted, not just expected, since the next line reads through the reference.
  ASSERT_NE(brain.DestroyCountdown.Get(), nullptr);
  EXPECT_GT(brain.DestroyCountdown->CountDownTime, 0.0f);

  // The body: on the brain's own object, so that a hit on it finds the brain.
  EXPECT_TRUE(enemy.CompareTag("Enemy"));
  EXPECT_EQ(enemy.Layer(), shootable) << "the build names no \"AI\" layer that would take the body off it";
  EXPECT_NE(enemy.GetComponent<engine::CapsuleCollider>(), nullptr);
  const auto* bodyMarker = enemy.GetComponent<CustomObjectsContainer>();
  ASSERT_NE(bodyMarker, nullptr);
  EXPECT_EQ(bodyMarker->AIBrain.Get(), &brain);

  engine::SceneObject* head = enemy.FindChild("Head");
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->CompareTag("EnemyHead"));
  EXPECT_EQ(head->Layer(), shootable);
  ASSERT_NE(head->GetComponent<engine::SphereCollider>(), nullptr);
  EXPECT_NEAR(head->GetTransform().Position().y, 1.65f, 0.01f);
  const auto* headMarker = head->GetComponent<CustomObjectsContainer>();
  ASSERT_NE(headMarker, nullptr);
  EXPECT_EQ(headMarker->AIBrain.Get(), &brain);
  ASSERT_TRUE(headMarker->ApproximateLocation.Exists());
  // Head and body must name the same object, not merely two at the same height, so a hit on either
  // leads to one location.
  EXPECT_EQ(headMarker->ApproximateLocation.Get(), bodyMarker->ApproximateLocation.Get());
  EXPECT_NEAR(headMarker->ApproximateLocation->GetTransform().Position().y, 1.3f, 0.01f) << "chest height";

  const auto& weapon = *enemy.GetComponent<RangeWeapon>();
  ASSERT_NE(weapon.MissileTemplate, nullptr);
  EXPECT_EQ(weapon.MissileTemplate->Name(), "Missile");
  const Weapon& gun = *weapon.GetCurrentWeapon();
  EXPECT_TRUE(gun.WeaponTemplate->ActiveSelf()) << "the model is shown at the weapon's first frame";
  EXPECT_NE(gun.WeaponTemplate->Layer(), shootable) << "the model never stops a shot";
}

TEST_P(EachEnemyTemplate, WalksItsRouteAndFiresAMissileAtTheCharacter) {
  AIBrain& brain = PlaceOnWalk(GetParam().file);
  engine::SceneObject& enemy = brain.Owner();
  const auto& animator = *enemy.GetComponent<engine::Animator>();
  // References rather than names are kept, because the missile's position and its active state are
  // read again after it has flown.
  std::vector<engine::Ref<engine::SceneObject>> missiles;
  glm::vec3 launched{0.0f};
  glm::vec3 muzzle{0.0f};
  Step();
  // Launch point and muzzle are both recorded inside the event. Afterwards the missile moves on
  // and the gun may have moved with its animation, so a later comparison would say nothing about
  // where the shot began.
  enemy.GetComponent<RangeWeapon>()->MissileCreated.Subscribe([&](const engine::Ref<engine::SceneObject>& missile) {
    missiles.push_back(missile);
    launched = missile->GetTransform().Position();
    muzzle = enemy.FindChild("Gun")->FindChild("Muzzle")->GetTransform().Position();
  });
  BattleSettings::Instance()->RoundHasStarted.Raise();

  StepSeconds(1.0);
  EXPECT_GT(animator.GetFloat(engine::Animator::StringToHash("Horizontal")), 0.0f);
  EXPECT_EQ(animator.CurrentStateName(), "Walk");
  EXPECT_GT(enemy.GetTransform().Position().z, 10.5f);

  // With the second already stepped this reaches a quarter of a second before the expected shot:
  // for a patrol 1 + 1.75 = 2.75 s, for a runner 1 + 4.75 = 5.75 s. No missile may exist yet.
  StepSeconds(GetParam().firstMissile - 1.25);
  EXPECT_THAT(missiles, IsEmpty());
  // Now a quarter of a second past the expected shot, 3.25 s or 6.25 s. Together the two checks
  // pin the first missile to a half-second window.
  StepSeconds(0.5);
  EXPECT_NEAR(enemy.GetTransform().Position().z, 14.0f, 0.01f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  ASSERT_EQ(missiles.size(), 1u);
  engine::SceneObject& missile = *missiles[0];
  EXPECT_EQ(missile.Name(), "Missile");
  EXPECT_LT(glm::distance(launched, muzzle), 1e-4f) << "from the muzzle";
  const glm::vec3 towardCharacter = glm::normalize(glm::vec3(0, 0, 30) - launched);
  // The flight so far is compared as a direction. A dot product above 0.9 allows about 26 degrees
  // off the line to the character, which leaves room for aiming spread and for the height of the
  // muzzle.
  EXPECT_GT(glm::dot(glm::normalize(missile.GetTransform().Position() - launched), towardCharacter), 0.9f);

  // The missile is inactive but not destroyed, which is why its reference can still be used in the
  // next check.
  StepSeconds(1.1);
  EXPECT_FALSE(missile.ActiveSelf()) << "back in its pool after its countdown";
  EXPECT_TRUE(PoolManager::HasPoolForObject(missile));
}

// The drawn figure in each pose the brain can ask for: the head drawn where its collider is, both hands on the
// gun wherever the clips carry it, nothing below the ground; once dead it lies on the ground.
TEST_P(EachEnemyTemplate, ItsFigureKeepsItsHeadOnTheColliderAndItsHandsOnTheGun) {
  AIBrain& brain = PlaceOnWalk(GetParam().file);
  engine::SceneObject& enemy = brain.Owner();
  auto& animator = *enemy.GetComponent<engine::Animator>();
  Step();
  const engine::Transform& head = enemy.FindChild("Head")->GetTransform();
  const float headRadius = enemy.FindChild("Head")->GetComponent<engine::SphereCollider>()->Radius();
  // Face is what is drawn and Head carries the collider. Look sits between them, so the drawn head
  // can leave the collider without moving it; the death pose at the end depends on that.
  const engine::Transform& face = *PathIn(enemy, {"Head", "Look", "Face"});
  // The hands are compared with points in the gun's local space, so the targets follow the gun
  // through each pose.
  const engine::Transform& gun = enemy.FindChild("Gun")->GetTransform();
  const engine::Transform& rightHand =
      *PathIn(enemy, {"Figure", "UpperBody", "RightUpperArm", "RightForearm", "Hand"});
  const engine::Transform& leftHand = *PathIn(enemy, {"Figure", "UpperBody", "LeftUpperArm", "LeftForearm", "Hand"});
  const std::vector<engine::MeshRenderer*> parts = enemy.GetComponentsInChildren<engine::MeshRenderer>();
  // Guards the loops over parts below, which would pass without checking anything if the list were
  // empty.
  ASSERT_GT(parts.size(), 20u) << "head, torso, limbs and the gun's parts";

  struct Pose {
    const char* state;
    std::function<void()> ask;
  };
  const int horizontal = engine::Animator::StringToHash("Horizontal");
  const int aim = engine::Animator::StringToHash("Aim");
  const int shooting = engine::Animator::StringToHash("Shooting");
  // The order matters, since each request builds on the parameters left by the one before. Aim has
  // to take Horizontal back to 0 to leave the walk, and Shoot switches on Shooting while Aim is
  // still 1.
  const Pose poses[] = {
      {"Idle", [] {}},
      {"Walk", [&] { animator.SetFloat(horizontal, 2.0f); }},
      {"Aim", [&] {
         animator.SetFloat(horizontal, 0.0f);
         animator.SetFloat(aim, 1.0f);
       }},
      {"Shoot", [&] { animator.SetBool(shooting, true); }},
  };
  for (const Pose& pose : poses) {
    pose.ask();
    // Samples across the clip, past any cross-fade.
    for (int sample = 0; sample < 8; ++sample) {
      // The first sample waits 0.5 s for the cross-fade to finish; the other seven follow 0.1 s
      // apart, so each pose is examined from 0.5 s to 1.2 s after it was asked for.
      StepSeconds(sample == 0 ? 0.5 : 0.1);
      SCOPED_TRACE(std::string(pose.state) + " sample " + std::to_string(sample));
      // Asserted because positions measured in a different state would only add misleading
      // failures.
      ASSERT_EQ(animator.CurrentStateName(), pose.state);
      EXPECT_LT(glm::distance(face.Position(), head.Position()), 1e-4f);
      // The x scale is the drawn head's diameter, so half of it is compared with the collider's
      // radius.
      EXPECT_NEAR(face.LossyScale().x / 2, headRadius, 1e-4f);
      // The grip and the handguard of the gun's model, where the clips put the hands.
      EXPECT_LT(glm::distance(rightHand.Position(), gun.TransformPoint({0, -0.09f, 0})), 0.03f);
      EXPECT_LT(glm::distance(leftHand.Position(), gun.TransformPoint({0, -0.06f, 0.27f})), 0.03f);
      for (const engine::MeshRenderer* part : parts) {
        EXPECT_GT(part->GetTransform().Position().y, 0.0f) << part->Owner().Name();
      }
    }
  }

  // Goes through the animation controller, not through the brain's Killed, so only the death pose
  // is under test and no enemy is counted as lost.
  enemy.GetComponent<AIAnimationController>()->SetDead(true);
  StepSeconds(1.0);
  EXPECT_EQ(animator.CurrentStateName(), "Dead");
  EXPECT_LT(face.Position().y, 0.4f) << "the head lies on the ground";
  EXPECT_LT(PathIn(enemy, {"Figure", "UpperBody", "Torso"})->Position().y, 0.3f);
  for (const engine::MeshRenderer* part : parts) {
    EXPECT_GT(part->GetTransform().Position().y, -0.02f) << part->Owner().Name() << " sinks into the ground";
  }
  EXPECT_NEAR(head.Position().y, 1.65f, 1e-4f) << "the collider is the game's, not the clip's";
}

// Every part is drawn with a material; the torso wears the uniform that tells enemies from the walls.
TEST_F(EnemyTemplatesTest, EveryPartOfTheFigureHasAMaterialAndTheTorsoTheUniform) {
  engine::SceneObject& enemy = PlaceOnWalk("templates/enemy_freeze.json").Owner();
  Step();
  // Passing true widens the search to parts that are not active at the moment, so a part hidden
  // for now needs a material too.
  for (const engine::MeshRenderer* part : enemy.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    EXPECT_NE(part->material, nullptr) << part->Owner().Name();
  }
  const auto uniform = library.LoadDataAsset("materials/enemy_uniform.json");
  ASSERT_THAT(uniform.errors, IsEmpty());
  // The record is held without its concrete type, so this cast is valid only because the file
  // loaded without errors and describes a material.
  const auto& colour = static_cast<const engine::Material*>(uniform.value->record.get())->Colour;
  const auto* torso = PathIn(enemy, {"Figure", "UpperBody", "Torso"})->Owner().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(torso, nullptr);
  EXPECT_EQ(torso->material->Colour, colour);
  // The factor of three is what separates a strong red from greys and browns: with green or blue
  // at 0.2, red would have to exceed 0.6.
  EXPECT_GT(colour.r, 3.0f * std::max(colour.g, colour.b)) << "a saturated red-orange";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachEnemyTemplate, ::testing::ValuesIn(kEnemyTemplates), CaseName);

// What a shot on the one shootable layer meets: the head above the body, the body's object itself (where hits
// look for the brain), the barrel; never the gun, nor anything above the head.
TEST_F(EnemyTemplatesTest, AShotOnTheShootableLayerMeetsHeadBodyAndBarrel) {
  PlaceOnWalk("templates/enemy_patrol.json");  // stands at (0, 0, 10), facing +z
  Step();
  // Find gives the layer's index while Raycast takes a mask with one bit per layer, hence the
  // shift.
  const std::uint32_t shootable = 1u << *Engine().GetLayers().Find("Shootable");
  struct Shot {
    const char* what;
    glm::vec3 from;
    glm::vec3 direction;
    const char* tag;  // of the object hit; empty: nothing
    const char* object;
  };
  // Rays run along z. At x = 0 they cross the enemy standing at z = 10, at x = 3 the barrel at z =
  // 14. The head's centre is at 1.65 m, so a ray at 1.85 m has to clear its top. The third ray
  // comes from the front at the gun's side and must still report the body.
  const Shot shots[] = {
      {"head from behind", {0, 1.65f, 0}, {0, 0, 1}, "EnemyHead", "Head"},
      {"chest from behind", {0, 1.2f, 0}, {0, 0, 1}, "Enemy", "EnemyPatrol"},
      {"gun side from ahead", {0.18f, 1.25f, 20}, {0, 0, -1}, "Enemy", "EnemyPatrol"},
      {"over the head", {0, 1.85f, 0}, {0, 0, 1}, "", ""},
      {"barrel", {3, 0.45f, 0}, {0, 0, 1}, "Barrel", "Barrel"},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.what);
    engine::PhysicsHit hit;
    const bool met = Engine().GetPhysics().Raycast(shot.from, shot.direction, 100.0f, shootable, hit);
    // An empty tag marks a shot that should hit nothing; the hit record is then left unread, as it
    // holds no collider to look at.
    if (*shot.tag == '\0') {
      EXPECT_FALSE(met);
      continue;
    }
    ASSERT_TRUE(met);
    const engine::SceneObject& object = hit.collider->Owner();
    EXPECT_TRUE(object.CompareTag(shot.tag));
    EXPECT_EQ(object.Name(), shot.object);
  }
}

TEST_F(EnemyTemplatesTest, TheBarrelsBlastKillsAnEnemyBesideItAndShowsItsExplosion) {
  AIBrain& brain = PlaceOnWalk("templates/enemy_runner.json");
  // The barrel stands at (3, 0, 14), so the enemy is 1.5 m beside it along x. It is moved before
  // the step, so a frame has passed at the new place when the blast comes.
  brain.Owner().GetTransform().SetPosition({4.5f, 0.0f, 14.0f});
  Step();
  engine::SceneObject& barrelObject = *Engine().FindObject("Barrel");
  Barrel& barrel = *barrelObject.GetComponent<Barrel>();
  EXPECT_TRUE(barrelObject.CompareTag("Barrel"));
  EXPECT_EQ(barrelObject.Layer(), *Engine().GetLayers().Find("Shootable"));
  EXPECT_NE(barrelObject.GetComponent<engine::BoxCollider>(), nullptr);
  const auto& marker = *barrelObject.GetComponent<CustomObjectsContainer>();
  EXPECT_EQ(marker.Barrel.Get(), &barrel);
  EXPECT_FALSE(marker.AIBrain.Exists());
  ASSERT_TRUE(marker.ApproximateLocation.Exists());
  EXPECT_EQ(barrel.ObjectsCheckZone->LossyScale(), glm::vec3(6.0f, 2.5f, 6.0f));
  ASSERT_NE(barrel.ExplodeTemplate, nullptr);
  EXPECT_EQ(barrel.ExplodeTemplate->Name(), "Explosion");

  engine::Ref<engine::SceneObject> shown;
  // Each pool announces what it hands out. Subscribing to the one whose template is the explosion,
  // before the blast, is how the test gets hold of the instance the barrel takes.
  for (Pool* pool : Engine().FindObject("Pools")->GetComponents<Pool>()) {
    if (pool->Template->Name() != "Explosion") continue;
    pool->InstanceTaken.Subscribe([&](const engine::Ref<engine::SceneObject>& taken) { shown = taken; });
  }

  // No step follows, so the kill, the drop from 3 enemies to 2 and the explosion taken from its
  // pool all have to happen within this call.
  barrel.Explode();
  EXPECT_TRUE(brain.IsDead()) << "1.5 m away";
  EXPECT_EQ(BattleSettings::Instance()->Enemies(), 2);
  ASSERT_TRUE(shown.Exists());
  const engine::SceneObject* explosion = shown.Get();
  EXPECT_TRUE(explosion->ActiveSelf());
  EXPECT_EQ(explosion->GetTransform().Position(), barrelObject.GetTransform().Position());
  EXPECT_TRUE(explosion->GetComponent<engine::ParticleEffect>()->IsEmitting());
}

// Each effect the spawner or a barrel places goes back to its pool after its own countdown.
class EachEffectTemplate : public EnemyTemplatesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachEffectTemplate, ReturnsToItsPoolAfterItsCountdown) {
  engine::SceneObject& effect = *PoolManager::Instantiate(TemplateOf(GetParam()));
  // Searched for in the children as well, since the countdown need not sit on the effect's root
  // object.
  auto& countdown = *effect.GetComponentInChildren<DestroyCountdown>();
  ASSERT_GT(countdown.CountDownTime, 0.0f);
  countdown.DestoyObject();
  Step();
  EXPECT_TRUE(effect.ActiveSelf());
  // The frame stepped above already counts toward the countdown; the extra 0.05 s carries it
  // safely past its end.
  StepSeconds(countdown.CountDownTime + 0.05);
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_P(EachEffectTemplate, ShowsItsParticlesWhereItIsPlacedNotWhereItsPoolKeepsIt) {
  // About 21 m from the origin, while Pools is authored without a position. A particle emitted at
  // the pool's place would therefore miss the one-metre limit below by far.
  const glm::vec3 placed(20.0f, 3.0f, -7.0f);
  engine::SceneObject& effect = *PoolManager::Instantiate(TemplateOf(GetParam()), placed, {1, 0, 0, 0});
  // The barrel plays its explosion's fireball itself.
  if (auto* blast = effect.GetComponent<BombExplodeEffect>()) blast->PlayAndDestroy();
  Step();
  const std::vector<engine::ParticleEffect*> effects = effect.GetComponentsInChildren<engine::ParticleEffect>();
  engine::ParticleBatch drawn;
  drawn.Fill(effects, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  // Without this the loop over the particles would pass for an effect that draws nothing at all.
  ASSERT_FALSE(drawn.All().empty());
  for (const engine::ParticleInstance& particle : drawn.All()) {
    EXPECT_LT(glm::distance(particle.position, placed), 1.0f);
  }
}

TEST_F(EnemyTemplatesTest, ABulletMarkIsADarkDecalThatFadesBeforeItGoesBackToItsPool) {
  engine::SceneObject& mark = *PoolManager::Instantiate(TemplateOf("templates/bullet_mark.json"));
  auto& countdown = *mark.GetComponent<DestroyCountdown>();
  countdown.DestoyObject();
  const auto* decal = mark.GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->mesh, engine::PrimitiveMesh::Plane) << "flat on the wall, facing along the mark's up axis";
  EXPECT_GT(decal->GetTransform().LocalPosition().y, 0.0f) << "just off the wall";
  ASSERT_NE(decal->material, nullptr);
  EXPECT_LT(glm::length(glm::vec3(decal->material->Colour)), 0.2f);
  Step();
  EXPECT_EQ(decal->tint.a, 1.0f);
  // Stops shortly before the countdown ends. The mark has to be still active here yet fully
  // transparent, so its return to the pool makes no visible jump.
  StepSeconds(countdown.CountDownTime - 0.1);
  ASSERT_TRUE(mark.ActiveSelf());
  EXPECT_EQ(decal->tint.a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachEffectTemplate,
                         ::testing::Values("templates/blood.json", "templates/bullet_mark.json",
                                           "templates/explosion.json", "templates/missile.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // sizeof counts the terminating zero, so 11 - 1 = 10 characters are
                           // cut. From templates/bullet_mark.json this leaves bullet_mark.json,
                           // then bullet_mark, then bulletmark; GoogleTest does not accept slashes
                           // or dots in a parameter name.
                           std::string name = std::string(info.param).substr(sizeof("templates/") - 1);
                           name = name.substr(0, name.find('.'));
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace game
