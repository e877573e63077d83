/*
 * Checks what a barrel's explosion does to the enemies and barrels in its zone, in which order its
 * events come, and how its blast is shown and returned. AddBarrel and AddEnemy place the actors,
 * and the barrel's events and the pool's InstanceTaken all write to one log, so their order can be
 * compared across objects. Explode() does its killing inside the call. Frames are stepped only to
 * let the countdowns remove the barrel and put the blast back in its pool.
 */
#include "game/enemies/barrel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/battle/battle_settings.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/bomb_explode_effect.h"
#include "support/enemy_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Barrels and enemies on the ground, the round they count in, and a pool of two blasts beside the missiles.
// The extra enemies' brains are switched off: only their death matters here. Zones are 4 m cubes.
class BarrelTest : public testing_support::EnemyTest {
 protected:
  static constexpr int kBarrelLayer = 11;
  static constexpr float kBlastTime = 1.0f;

  void AddToEnemy() override {
    battle = Engine().CreateObject("Round").AddComponent<BattleSettings>();
    battle->SetEnabled(false);
    battle->SetEnemies(100);
    blastPool = pool->Owner().AddComponent<Pool>();
    // The pool and the barrels share this one template object, and it is what leads a barrel to
    // its pool: with another template the explosion shows no blast.
    blastPool->Template = blastTemplate;
    blastPool->CountToAllocateInStart = 2;
  }

  AIBrain& AddEnemy(const std::string& name, glm::vec3 position) {
    engine::SceneObject& body = Engine().CreateObject(name);
    body.SetLayer(kEnemyLayer);
    body.SetTag("Enemy");
    body.GetTransform().SetPosition(position);
    body.AddComponent<engine::BoxCollider>();
    AIBrain& brain = *body.AddComponent<AIBrain>();
    // Killed() still works on a disabled brain, so the enemy can die without a route, weapon or
    // icon.
    brain.SetEnabled(false);
    return brain;
  }

  Barrel& AddBarrel(const std::string& name, glm::vec3 position) {
    engine::SceneObject& object = Engine().CreateObject(name);
    object.SetLayer(kBarrelLayer);
    object.SetTag("Barrel");
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<DestroyCountdown>()->CountDownTime = 3.0f;
    engine::SceneObject& zone = Engine().CreateObject("Zone", &object.GetTransform());
    // A scale of 4 on a zone centred on the barrel reaches 2 m to each side, so x = 1.5 lies
    // inside and x = 4 outside.
    zone.GetTransform().SetLocalScale(glm::vec3(4.0f));
    Barrel& barrel = *object.AddComponent<Barrel>();
    barrel.ExplodeTemplate = blastTemplate;
    // One bit per layer. The barrel layer is included so that one barrel can set off another,
    // which also makes a barrel find itself.
    barrel.LayerMask.value = (1u << kEnemyLayer) | (1u << kBarrelLayer);
    barrel.ObjectsCheckZone = &zone.GetTransform();
    // The name is captured by value because the handler outlives this call and its parameter.
    barrel.EnemyKilled.Subscribe(
        [this, name](const engine::Ref<AIBrain>& brain) { log.push_back(name + " killed " + brain->Owner().Name()); });
    barrel.ExplosionOccurred.Subscribe([this, name] { log.push_back(name + " occurred"); });
    return barrel;
  }

  void SetUp() override {
    // The pool is created in AddToEnemy, so subscribing to it before the base SetUp would go
    // through a null pointer.
    EnemyTest::SetUp();
    blastPool->InstanceTaken.Subscribe([this](const engine::Ref<engine::SceneObject>& blast) {
      blasts.push_back(blast);
      log.push_back("blast");
    });
  }

  // Built with the fixture object, before SetUp, so it is ready when AddToEnemy hands it to the
  // pool.
  std::shared_ptr<testing_support::CodeTemplate> blastTemplate =
      std::make_shared<testing_support::CodeTemplate>("Blast", [](engine::SceneObject& root) {
        root.AddComponent<engine::ParticleEffect>()->looping = false;
        root.AddComponent<DestroyCountdown>()->CountDownTime = kBlastTime;
        root.AddComponent<BombExplodeEffect>();
      });
  BattleSettings* battle = nullptr;
  Pool* blastPool = nullptr;
  std::vector<std::string> log;
  std::vector<engine::Ref<engine::SceneObject>> blasts;
};

TEST_F(BarrelTest, KillsTheEnemiesInItsZoneOnceAndLeavesAfterItsCountdown) {
  Barrel& barrel = AddBarrel("Barrel", {0, 0, 0});
  AIBrain& near = AddEnemy("Near", {1, 0, 1});
  AIBrain& beside = AddEnemy("Beside", {-1.5f, 0, 0});
  AIBrain& far = AddEnemy("Far", {4, 0, 0});

  barrel.Explode();
  barrel.Explode();  // spent: neither kills nor shows anything again

  EXPECT_FALSE(barrel.IsActive);
  EXPECT_TRUE(near.IsDead());
  EXPECT_TRUE(beside.IsDead());
  EXPECT_FALSE(far.IsDead()) << "outside the zone";
  EXPECT_EQ(battle->Enemies(), 98);
  // The barrel finds its own collider too: one event for it, none killed.
  EXPECT_THAT(log, ElementsAre("Barrel occurred", "Barrel killed Near", "Barrel occurred", "Barrel killed Beside",
                               "Barrel occurred", "blast"));

  const engine::Ref<engine::SceneObject> object(&barrel.Owner());
  StepSeconds(3.1);
  EXPECT_FALSE(object) << "removed after its countdown";
}

TEST_F(BarrelTest, SetsOffTheBarrelInItsZoneWhichDoesNotSetTheFirstOffAgain) {
  // The first zone spans x from -2 to 2 and holds Second and ByFirst. The second spans -0.5 to 3.5
  // and holds First and, at its edge, BySecond. Each enemy can therefore be killed by one barrel
  // only.
  Barrel& first = AddBarrel("First", {0, 0, 0});
  Barrel& second = AddBarrel("Second", {1.5f, 0, 0});
  AIBrain& byFirst = AddEnemy("ByFirst", {-1.5f, 0, 0});
  AIBrain& bySecond = AddEnemy("BySecond", {3.5f, 0, 0});

  first.Explode();

  EXPECT_FALSE(second.IsActive);
  EXPECT_TRUE(byFirst.IsDead());
  EXPECT_TRUE(bySecond.IsDead());
  EXPECT_EQ(battle->Enemies(), 98);
  // Colliders come in the order they joined: the first barrel, the second, then the enemies. The second
  // barrel's whole explosion, its blast included, runs inside the first one's search.
  EXPECT_THAT(log, ElementsAre("First occurred",                                    // itself
                               "Second occurred",                                   // the first, spent
                               "Second occurred",                                   // itself
                               "Second killed BySecond", "Second occurred", "blast",  // its own blast
                               "First occurred",                                    // the second, set off
                               "First killed ByFirst", "First occurred", "blast"));
}

struct BufferCase {
  const char* name;
  int length;  // authored length; 0 keeps the default
  int enemies;
};

class BarrelBufferTest : public BarrelTest, public ::testing::WithParamInterface<BufferCase> {};

// All enemies stand at the barrel; only as many as the buffer holds die, those that joined first.
TEST_P(BarrelBufferTest, AffectsNoMoreCollidersThanItsBufferHolds) {
  const BufferCase& c = GetParam();
  Barrel& barrel = AddBarrel("Barrel", {0, 0, 0});
  // Leaves the barrel's own layer out. Its collider joined first and would otherwise take up one
  // place in the buffer.
  barrel.LayerMask.value = 1u << kEnemyLayer;
  if (c.length > 0) barrel.SetBufferLength(c.length);
  const int capacity = c.length > 0 ? c.length : Barrel::kDefaultBufferLength;
  std::vector<AIBrain*> enemies;
  // Created in index order, which is also the order their colliders join, so the survivors are
  // those with an index at or above the capacity. With a length of 2 and five enemies, 0 and 1 die
  // and the count falls to 98.
  for (int i = 0; i < c.enemies; ++i) enemies.push_back(&AddEnemy("Enemy " + std::to_string(i), {0, 0, 0}));

  barrel.Explode();

  for (int i = 0; i < c.enemies; ++i) EXPECT_EQ(enemies[i]->IsDead(), i < capacity) << "enemy " << i;
  EXPECT_EQ(battle->Enemies(), 100 - std::min(capacity, c.enemies));
}

INSTANTIATE_TEST_SUITE_P(Lengths, BarrelBufferTest,
                         ::testing::Values(BufferCase{"DefaultOverfull", 0, 12}, BufferCase{"DefaultFull", 0, 10},
                                           BufferCase{"AuthoredShort", 2, 5}, BufferCase{"AuthoredRoomy", 20, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarrelTest, ShowsItsBlastWhereItStandsUntilTheBlastsCountdownEnds) {
  Barrel& barrel = AddBarrel("Barrel", {2, 0, 5});
  barrel.Explode();

  // Has to stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(blasts.size(), 1u);
  engine::SceneObject& blast = *blasts[0];
  EXPECT_TRUE(blast.ActiveSelf());
  EXPECT_EQ(blast.GetTransform().Position(), glm::vec3(2, 0, 5));
  EXPECT_TRUE(blast.GetComponent<engine::ParticleEffect>()->IsPlaying());

  StepSeconds(kBlastTime + 0.1);
  // The blast is switched off and kept, not destroyed, so the reference taken above is still valid
  // here.
  EXPECT_FALSE(blast.ActiveSelf()) << "back in its pool";
}

TEST_F(BarrelTest, WithoutAPoolForItsBlastStillCompletesItsExplosion) {
  Barrel& barrel = AddBarrel("Barrel", {0, 0, 0});
  // A template no pool was given, so there is nowhere to take a blast from.
  barrel.ExplodeTemplate = std::make_shared<testing_support::CodeTemplate>("Unpooled", [](engine::SceneObject&) {});
  AIBrain& near = AddEnemy("Near", {1, 0, 0});

  barrel.Explode();

  EXPECT_TRUE(near.IsDead());
  EXPECT_TRUE(blasts.empty());
  // The missing blast must not cut the explosion short: the barrel's own 3 s countdown still has
  // to start and remove it.
  const engine::Ref<engine::SceneObject> object(&barrel.Owner());
  StepSeconds(3.1);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace game
