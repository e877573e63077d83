/*
 * Runs an enemy's range weapon frame by frame and checks when its missiles leave, where they fly
 * and how they return to their pool. The fixture starts recording in its set-up, so a test
 * attacks, steps the engine's clock and then reads the recorded missiles, frames and times.
 * Several tests set the cool-down to zero, which makes the shot happen inside the attack call and
 * leaves the flight or the pool as the thing under test. A second, parameterized suite samples the
 * random aiming points directly, without firing.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/services/random.h"
#include "game/enemies/missile_behaviour.h"
#include "support/enemy_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class RangeWeaponTest : public testing_support::EnemyTest {
 protected:
  // The base set-up comes first, and recording begins before a test body can attack, so even a
  // shot fired within the first call is caught.
  void SetUp() override {
    EnemyTest::SetUp();
    RecordMissiles();
  }
};

// No frame is stepped here, so the model must already be active from set-up alone.
TEST_F(RangeWeaponTest, TheWeaponModelIsShownBeforeTheFirstFrame) { EXPECT_TRUE(model->WeaponTemplate->ActiveSelf()); }

TEST_F(RangeWeaponTest, AnAttackFiresOneMissileOnceItsCoolDownHasRunOut) {
  weapon->Attack();
  EXPECT_FLOAT_EQ(weapon->CoolDownTimeLeft, 1.0f - kFrame) << "the count-down's first step runs inside the call";
  // The two steps bracket the one-second cool-down: nothing has fired after 0.95 seconds, and the
  // missile is there by 1.05.
  StepSeconds(0.95);
  EXPECT_THAT(missiles, IsEmpty());
  StepSeconds(0.1);
  ASSERT_THAT(missiles, SizeIs(1));
  EXPECT_EQ(weapon->CoolDownTimeLeft, 0.0f);
  EXPECT_EQ(missiles[0]->Name(), "Missile");
  EXPECT_TRUE(missiles[0]->ActiveSelf());
  EXPECT_EQ(missiles[0]->Layer(), kEnemyLayer) << "the missile flies on its weapon's layer";
}

TEST_F(RangeWeaponTest, WithoutACoolDownTheAttackFiresInTheFrameItStarts) {
  weapon->CoolDownTime = 0.0f;
  // The frame number is read before the attack and no step follows, so a match means the shot left
  // within the call itself.
  const std::uint64_t frame = Engine().Clock().frame;
  weapon->Attack();
  EXPECT_THAT(frames, ElementsAre(frame));
}

TEST_F(RangeWeaponTest, TwoOverlappingAttacksFireTwoMissilesAtMostOneFrameApart) {
  weapon->Attack();
  StepSeconds(0.5);
  const double second = Engine().Clock().gameTime;
  // The second attack puts the shared time left back to one second. From then on two count-downs
  // each take off a frame's time per frame, so it falls by two seconds per second and reaches zero
  // after about 0.5.
  weapon->Attack();
  StepSeconds(1.0);
  ASSERT_THAT(frames, SizeIs(2));
  EXPECT_LE(frames[1] - frames[0], 1u);
  // Both count-downs subtract from the reset value: it runs out in half the cool-down.
  EXPECT_NEAR(times[0] - second, 0.5, 2 * kFrame);
}

TEST_F(RangeWeaponTest, AMissileFliesStraightAtTheCharacterAndReturnsToItsPoolAfterItsCountdown) {
  weapon->CoolDownTime = 0.0f;
  weapon->Attack();
  ASSERT_THAT(missiles, SizeIs(1));
  engine::SceneObject& missile = *missiles[0];
  const glm::vec3 muzzle = model->BulletDeparturePoint->GetTransform().Position();
  const glm::vec3 aim = glm::normalize(kPlayer - muzzle);
  EXPECT_EQ(missile.GetTransform().Position(), muzzle);
  EXPECT_NEAR(glm::dot(missile.GetTransform().Forward(), aim), 1.0f, 1e-5f);

  Step(10);  // the missile's first frame multiplies its speed before it flies
  const glm::vec3 flown = missile.GetTransform().Position() - muzzle;
  EXPECT_NEAR(glm::length(flown), 300.0f * 10 * kFrame, 1e-2f) << "3 authored, times 100 units per second";
  EXPECT_NEAR(glm::dot(glm::normalize(flown), aim), 1.0f, 1e-5f) << "the direction never changes";

  // By now the flight's count-down has run out. The reference taken earlier still works because
  // the missile is switched off and handed back to the pool, not destroyed.
  StepSeconds(2.0);
  EXPECT_FALSE(missile.ActiveSelf());
  EXPECT_THAT(pool->OutsideInstances, IsEmpty());
}

TEST_F(RangeWeaponTest, AMissileUsedASecondTimeKeepsTheSpeedOfItsFirstFlight) {
  weapon->CoolDownTime = 0.0f;
  // With this setting an empty pool hands out a missile that is still in flight, which lets the
  // third shot get the first missile again.
  pool->EmptyBehaviour = PoolEmptyBehaviour::ReturnCyclicallyAlreadyGiven;
  std::vector<float> speeds;
  for (int shot = 0; shot < 3; ++shot) {
    weapon->Attack();
    // The speed is multiplied in the missile's first frame, so it is read only after stepping.
    // Multiplying again on reuse would turn 3 into 300 and then into 30000 for the third shot.
    Step(2);
    speeds.push_back(missiles.back()->GetComponent<MissileBehaviour>()->MoveSpeed);
  }
  EXPECT_EQ(missiles[2].Get(), missiles[0].Get()) << "the third shot reuses the first missile";
  EXPECT_THAT(speeds, ElementsAre(300.0f, 300.0f, 300.0f));
}

TEST_F(RangeWeaponTest, ACoolDownRunsOnWhenTheEnemysRoutinesAreStoppedOrItsWeaponDisabled) {
  weapon->Attack();
  StepSeconds(0.5);
  // As a death or the round's end stops the enemy's routines: the cool-down is not among them.
  for (engine::Component* part :
       {static_cast<engine::Component*>(weapon), static_cast<engine::Component*>(animation)}) {
    part->StopAllRoutines();
  }
  weapon->SetEnabled(false);
  // Together with the 0.5 seconds before the stop this makes 1.05, just past the one-second
  // cool-down.
  StepSeconds(0.55);
  EXPECT_THAT(missiles, SizeIs(1)) << "the last missile still comes";
}

TEST_F(RangeWeaponTest, AWeaponDestroyedDuringItsCoolDownFiresNothing) {
  weapon->Attack();
  StepSeconds(0.5);
  Engine().Destroy(*enemy);
  // The total of 1.5 seconds is well past the moment the shot was due, so an empty list means it
  // was dropped and not merely late.
  StepSeconds(1.0);
  EXPECT_THAT(missiles, IsEmpty());
  EXPECT_THAT(pool->OutsideInstances, IsEmpty());
}

TEST_F(RangeWeaponTest, AMissileWhosePoolIsGoneFailsThatAttackAloneAndAnnouncesNothing) {
  weapon->CoolDownTime = 0.0f;
  Engine().Destroy(*pool);
  Step();
  weapon->Attack();
  EXPECT_THAT(missiles, IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the pool for 'Missile' was destroyed")));
  // Taking the errors also empties the log, so the single entry expected next belongs to this
  // second attack.
  weapon->Attack();
  EXPECT_THAT(TakeErrors(), SizeIs(1)) << "each attack reports its own failure";
}

TEST_F(RangeWeaponTest, AMissileTemplateWithoutFlightGoesBackToItsPoolAndFailsTheAttack) {
  weapon->CoolDownTime = 0.0f;
  {
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& pools = Engine().CreateObject("Other pools");
    Pool* plain = pools.AddComponent<Pool>();
    plain->Template = std::make_shared<testing_support::CodeTemplate>("Pebble");
    plain->CountToAllocateInStart = 1;
    pools.AddComponent<PoolManager>();
    // The weapon gets the very template the new pool serves, and the fixture's pool pointer moves
    // to that pool so that the last check counts its instances.
    weapon->MissileTemplate = plain->Template;
    pool = plain;
  }
  weapon->Attack();
  EXPECT_THAT(missiles, IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Pebble' has no MissileBehaviour")));
  EXPECT_THAT(pool->OutsideInstances, IsEmpty());
}

// One row of the scatter suite: accuracy is half the side of the square, and name becomes the
// suffix of the generated test's name, so it must be unique and alphanumeric.
struct ScatterCase {
  std::string name;
  float accuracy;
};

class ScatterTest : public testing_support::EnemyTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(ScatterTest, AimingPointsFillTheSquareAroundTheCharacterAndKeepItsDepth) {
  // The fixed seed makes every run draw the same points, so the edge checks below cannot pass one
  // time and fail the next.
  engine::Random::Global().Seed(17);
  const float half = GetParam().accuracy;
  // The bounds start far outside on the wrong side, so the first roll replaces both.
  glm::vec2 low(1e9f), high(-1e9f);
  for (int roll = 0; roll < 4000; ++roll) {
    const glm::vec3 point = weapon->GenerateRandomAimingPoint(half);
    ASSERT_EQ(point.z, kPlayer.z);
    low = glm::min(low, glm::vec2(point));
    high = glm::max(high, glm::vec2(point));
  }
  const glm::vec2 centre(kPlayer);
  EXPECT_GE(low.x, centre.x - half);
  EXPECT_GE(low.y, centre.y - half);
  EXPECT_LE(high.x, centre.x + half);
  EXPECT_LE(high.y, centre.y + half);
  // The rolls reach close to every edge of the square.
  EXPECT_LE(low.x, centre.x - 0.99f * half);
  // For an accuracy of 5 the lowest roll must lie between 5 and 4.95 below the centre. That strip
  // is 0.5% of the side, so 4000 even rolls put about 20 in it. For 0 the bounds meet and each
  // point must equal the centre.
  EXPECT_LE(low.y, centre.y - 0.99f * half);
  EXPECT_GE(high.x, centre.x + 0.99f * half);
  EXPECT_GE(high.y, centre.y + 0.99f * half);
}

INSTANTIATE_TEST_SUITE_P(Accuracies, ScatterTest,
                         ::testing::Values(ScatterCase{"ExactAtZero", 0.0f}, ScatterCase{"Tight", 0.5f},
                                           ScatterCase{"Default", 5.0f}, ScatterCase{"Wide", 40.0f}),
                         [](const ::testing::TestParamInfo<ScatterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
