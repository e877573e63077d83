/*
 * Fires shots through the hit controller at enemies, barrels, walls and unrecognised objects, and
 * checks its return value and what follows. The fixture lets a spawner place one enemy at the
 * origin, then listens to the battle, the pools, the controller and the labels, so that events
 * from different sources land in one log in the order they were raised. An aim must be set before
 * CheckBulletHitsTarget and stays in force until the next one.
 */
#include "game/battle/hit_controller.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/enemies/barrel.h"
#include "support/battle_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// One Freeze enemy placed at the origin before the round, every consequence of a shot written to `log`.
class HitControllerTest : public testing_support::BattleTest {
 protected:
  // The path has to exist before the spawner starts, and two frames are stepped because placement
  // comes in the frame after the start. Subscribing comes last, so nothing raised while the scene
  // is set up reaches the log.
  void SetUp() override {
    BattleTest::SetUp();
    path = &AddPath("Path", {0, 0, 0});
    AddSpawner();
    Step(2);
    enemy = &EnemyOn(*path);
    battle->NumberHeadshotsHasChanged.Subscribe([this](int n) { log.push_back("headshots " + std::to_string(n)); });
    battle->EnemyWasKilled.Subscribe([this] { log.push_back("killed"); });
    battle->NumberEnemiesHasChanged.Subscribe([this](int n) { log.push_back("enemies " + std::to_string(n)); });
    bloodPool->InstanceTaken.Subscribe([this](const engine::Ref<engine::SceneObject>& effect) {
      log.push_back("blood");
      bloods.push_back(effect);
    });
    markPool->InstanceTaken.Subscribe([this](const engine::Ref<engine::SceneObject>&) { log.push_back("mark"); });
    hits->HitTarget.Subscribe([this](const engine::Ref<AIBrain>& brain) {
      log.push_back("hit " + brain->Owner().Name() + " " + std::string(hits->PartHit()));
    });
    if (loader.animations) {
      loader.animations->AnimatedLabelShown.Subscribe([this](const std::string& text) { log.push_back(text); });
    }
  }

  // The collider keeps its default size of one unit a side, so an object at z = 0 turns its near
  // face to the shot at z = -0.5 unless a test scales it.
  engine::SceneObject& AddTagged(const std::string& name, const std::string& tag, glm::vec3 position) {
    engine::SceneObject& object = Engine().CreateObject(name);
    object.SetTag(tag);
    object.SetLayer(kShotLayer);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>();
    return object;
  }

  Path* path = nullptr;
  AIBrain* enemy = nullptr;
  std::vector<std::string> log;
  std::vector<engine::Ref<engine::SceneObject>> bloods;
};

TEST_F(HitControllerTest, AHeadShotCountsTheHeadshotBeforeTheKillThenBleedsAndAnnouncesTheEnemy) {
  Aim(0, 2);
  EXPECT_TRUE(hits->CheckBulletHitsTarget());

  EXPECT_TRUE(enemy->IsDead());
  // The kill is complete before the effect and the controller's own event: the enemy count has
  // already gone from 1 to 0 when a HitTarget listener runs.
  EXPECT_THAT(log, ElementsAre("headshots 1", "headshot!", "killed", "enemies 0", "blood", "hit Freezer head"));
  ASSERT_THAT(bloods, SizeIs(1));
  const glm::vec3 bloodAt = bloods[0]->GetTransform().Position();
  EXPECT_NEAR(bloodAt.z, -0.5f, 1e-3f) << "at the hit point, the near face of the head";
  EXPECT_NEAR(bloodAt.y, 2.0f, 1e-3f);
}

TEST_F(HitControllerTest, ABodyShotKillsWithoutAHeadshotOrLabel) {
  Aim(0, 0);
  EXPECT_TRUE(hits->CheckBulletHitsTarget());
  EXPECT_THAT(log, ElementsAre("killed", "enemies 0", "blood", "hit Freezer body"));
  EXPECT_EQ(battle->Headshots(), 0);
}

TEST_F(HitControllerTest, ASecondShotOnTheDeadEnemyDoesNothing) {
  Aim(0, 0);
  ASSERT_TRUE(hits->CheckBulletHitsTarget());
  log.clear();
  // Both heights are tried because body and head are separate targets: 0 reaches the body and 2
  // the head. A dead enemy must refuse both, or the count would drop below 0.
  for (const float y : {0.0f, 2.0f}) {
    Aim(0, y);
    EXPECT_FALSE(hits->CheckBulletHitsTarget()) << "at height " << y;
  }
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(battle->Enemies(), 0);
}

TEST_F(HitControllerTest, ABarrelGoesOffOnceAndASpentOneTakesNoLabel) {
  engine::SceneObject& object = AddTagged("Barrel", "Barrel", {5, 0, 0});
  // Only one frame is stepped here, so a ten-second countdown can't take the barrel away between
  // the shots and the second one really meets it.
  object.AddComponent<DestroyCountdown>()->CountDownTime = 10.0f;
  engine::SceneObject& zone = Engine().CreateObject("Zone", &object.GetTransform());
  auto* barrel = object.AddComponent<Barrel>();
  barrel->ObjectsCheckZone = &zone.GetTransform();
  Step();
  Aim(5, 0);

  EXPECT_TRUE(hits->CheckBulletHitsTarget());
  EXPECT_FALSE(barrel->IsActive);
  // The label is the only entry: a barrel raises no HitTarget, draws no blood and takes no mark,
  // and the enemy five units away survives.
  EXPECT_THAT(log, ElementsAre("boom!"));
  EXPECT_FALSE(hits->CheckBulletHitsTarget()) << "spent";
  EXPECT_THAT(log, ElementsAre("boom!"));
}

TEST_F(HitControllerTest, AWallTakesAMarkLyingFlatOnItAtTheHitPoint) {
  // Stretched to 4 along z, the wall has its near face at 0 - 4 / 2 = -2, well apart from its
  // centre, so a mark placed at the object's position instead of the hit point would fail.
  AddTagged("Wall", "Wall", {5, 0, 0}).GetTransform().SetLocalScale({1, 1, 4});
  Aim(5, 0);
  EXPECT_TRUE(hits->CheckBulletHitsTarget());
  ASSERT_THAT(markPool->OutsideInstances, SizeIs(1));
  const engine::Transform& placed = markPool->OutsideInstances.front()->GetTransform();
  EXPECT_NEAR(placed.Position().z, -2.0f, 1e-3f);
  EXPECT_NEAR(placed.Up().z, -1.0f, 1e-3f) << "the wall's face looks back along the shot";
  StepSeconds(kEffectTime + 0.1);
  EXPECT_THAT(markPool->OutsideInstances, IsEmpty()) << "back in its pool after its countdown";
}

TEST_F(HitControllerTest, MissesAndUnknownTagsRegisterNothing) {
  Aim(20, 0);
  EXPECT_FALSE(hits->CheckBulletHitsTarget()) << "nothing on the line";
  // The crate stands where the last aim points, so the false result now comes from its tag rather
  // than from an empty line.
  AddTagged("Crate", "Untagged", {20, 0, 0});
  EXPECT_FALSE(hits->CheckBulletHitsTarget());
  EXPECT_THAT(log, IsEmpty());
}

// Colliders tagged as an enemy's that lead to no living brain.
struct BrokenEnemyCase {
  const char* name;
  const char* tag;
  bool withContainer;  // for a head: a CustomObjectsContainer whose brain is destroyed
};

// Builds on the full fixture so that a living enemy stands at the origin; its count of 1 shows
// that the failed lookup killed nobody.
class BrokenEnemyTest : public HitControllerTest, public ::testing::WithParamInterface<BrokenEnemyCase> {};

TEST_P(BrokenEnemyTest, ResolvesToNothingWithOneErrorNamingTheObject) {
  engine::SceneObject& object = AddTagged("Broken", GetParam().tag, {5, 0, 0});
  if (GetParam().withContainer) {
    engine::SceneObject& gone = Engine().CreateObject("Gone");
    auto* container = object.AddComponent<CustomObjectsContainer>();
    AIBrain* brain = gone.AddComponent<AIBrain>();
    brain->SetEnabled(false);
    container->AIBrain = engine::Ref<AIBrain>(brain);
    Engine().Destroy(gone);
    Step();
    // Makes sure the case tests a reference that has gone dead; the container itself is still
    // there, unlike in HeadWithoutContainer.
    ASSERT_FALSE(container->AIBrain);
  }
  Aim(5, 0);
  EXPECT_FALSE(hits->CheckBulletHitsTarget());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr("'Broken'"));
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(battle->Enemies(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenEnemyTest,
                         ::testing::Values(BrokenEnemyCase{"BodyWithoutBrain", "Enemy", false},
                                           BrokenEnemyCase{"HeadWithoutContainer", "EnemyHead", false},
                                           BrokenEnemyCase{"HeadWhoseBrainIsGone", "EnemyHead", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class HitControllerWithoutInterfaceTest : public HitControllerTest {
 protected:
  // Set in the constructor because GoogleTest runs SetUp afterwards, and the scene is built there.
  HitControllerWithoutInterfaceTest() { withInterface = false; }
};

TEST_F(HitControllerWithoutInterfaceTest, AHeadShotStillKillsWhenNoLabelCanBeShown) {
  Aim(0, 2);
  EXPECT_TRUE(hits->CheckBulletHitsTarget());
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_THAT(log, ElementsAre("headshots 1", "killed", "enemies 0", "blood", "hit Freezer head"));
}

}  // namespace
}  // namespace game
