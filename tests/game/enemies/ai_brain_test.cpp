/*
 * Drives a complete enemy through rounds and checks when it walks, attacks, hits the player and
 * dies in each operating mode. AddToEnemy wires brain, route follower, path and round together,
 * and SetUp subscribes recorders that turn arrivals, missiles and damage into lists the tests
 * compare. StartRound notes the clock and raises the round's start event, and stepping the engine
 * then plays out the route and the cool-downs. Times are measured from that start, so setup frames
 * do not shift them.
 */
#include "game/enemies/ai_brain.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/enemies/icon_changer.h"
#include "game/movement/ai_path_point.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "support/enemy_scene.h"
#include "support/route_points.h"

namespace game {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::SizeIs;

// The enemy of EnemyTest made whole: a brain of the fixture's mode, its route follower and countdown, a path of
// two points ahead of it (Near, then Far at the route's end) that sets off at the round's start, and the round.
class BrainTest : public testing_support::EnemyTest {
 protected:
  // Creates the parts that SetUp subscribes to afterwards, so it has to run within
  // EnemyTest::SetUp. The brain takes its mode from the field, which the derived fixtures have set
  // in their constructors by then.
  void AddToEnemy() override {
    engine::SceneObject& round = Engine().CreateObject("Round");
    battle = round.AddComponent<BattleSettings>();
    battle->SetEnabled(false);  // the round is driven by hand: its events are raised by the tests
    battle->SetEnemies(3);

    near = testing_support::AddPathPoint(Engine(), "Near", {0, 0, 2}, 4.0f);
    far = testing_support::AddPathPoint(Engine(), "Far", {0, 0, 4}, 4.0f);
    path = Engine().CreateObject("Path").AddComponent<Path>();
    path->PathTag = PathTag::AI;
    path->PathPoints() = {near, far};
    path->MovementAtStart = true;
    path->Open = false;

    countdown = enemy->AddComponent<DestroyCountdown>();
    countdown->CountDownTime = 5.0f;
    follower = enemy->AddComponent<ModuleForMovingThroughSpecifiedPoints>();
    follower->Path = path;
    brain = enemy->AddComponent<AIBrain>();
    brain->Mode = mode;
    brain->UnitWeapon = engine::Ref<UnitWeapon>(weapon);
    brain->Path = path;
    // The link is needed in both directions: the brain reads its route from the path, and the
    // path's StartMovement throws when it has no brain to set off.
    path->Brain = engine::Ref<AIBrain>(brain);
  }

  // The base SetUp comes first because follower is null until AddToEnemy has run.
  void SetUp() override {
    EnemyTest::SetUp();
    RecordMissiles();
    follower->ReachingPoint.Subscribe([this](const engine::Ref<AIPathPoint>& point) {
      arrivals.push_back(point->Owner().Name() + " " + Seconds());
    });
    follower->RouteEnded.Subscribe([this] { arrivals.push_back("end " + Seconds()); });
    character().PlayerTookDamage.Subscribe([this] { ++damage; });
  }

  CharacterController& character() { return *CharacterController::Instance(); }
  float Walking() const { return animator->GetFloat(AIAnimationController::HorizontalHash); }
  // Game time in whole tenths of a second, rounded to the nearest: 0.52 s becomes 5.7 after adding
  // the half and is cut to "5".
  std::string Seconds() { return std::to_string(static_cast<int>(Engine().Clock().gameTime * 10 + 0.5)); }
  // Game time of every missile, from the round's start.
  std::vector<double> MissileTimes() {
    std::vector<double> result;
    for (const double time : times) result.push_back(time - start);
    return result;
  }
  void StartRound() {
    // Noted before the event is raised, so that whatever the handlers set off is measured from the
    // same instant.
    start = Engine().Clock().gameTime;
    battle->RoundHasStarted.Raise();
  }

  OperatingMode mode = OperatingMode::Freeze;
  BattleSettings* battle = nullptr;
  engine::Ref<AIPathPoint> near;
  engine::Ref<AIPathPoint> far;
  Path* path = nullptr;
  DestroyCountdown* countdown = nullptr;
  ModuleForMovingThroughSpecifiedPoints* follower = nullptr;
  AIBrain* brain = nullptr;
  std::vector<std::string> arrivals;
  double start = 0.0;
  int damage = 0;
};

class PatrolBrainTest : public BrainTest {
 protected:
  // Set in the constructor because SetUp is already too late: the brain copies the mode while the
  // base SetUp runs.
  PatrolBrainTest() { mode = OperatingMode::Patrol; }
};

class ReachEndPointBrainTest : public BrainTest {
 protected:
  ReachEndPointBrainTest() { mode = OperatingMode::ReachEndPoint; }
};

// Missiles leave one cool-down (1 s) after their attack; the legs take half a second each.
constexpr double kTolerance = 0.05;

TEST_F(BrainTest, FreezeWalksItsRouteOnceAttackingAtEachShotPointThenStays) {
  brain->ShotPoints = {near, far};
  StepSeconds(1.0);
  EXPECT_TRUE(missiles.empty()) << "nothing before the round starts";
  EXPECT_EQ(Walking(), 0.0f);

  StartRound();
  Step();
  EXPECT_GT(Walking(), 0.0f) << "walking forwards";
  StepSeconds(10.0);
  // Near, Far and the route's end make three entries. Only the word "end" is compared below, as
  // its time may vary by a frame.
  ASSERT_THAT(arrivals, SizeIs(3));
  EXPECT_EQ(arrivals.back().substr(0, 3), "end");
  EXPECT_EQ(Walking(), 0.0f) << "the route end stops the walk";
  // The second attack restarts the cool-down of the first, and both count it down: the missiles leave together.
  EXPECT_THAT(MissileTimes(), ElementsAre(DoubleNear(1.6, 0.1), DoubleNear(1.6, 0.1)));
  const float end = enemy->GetTransform().Position().z;
  EXPECT_NEAR(end, 4.0f, 0.1f);
  StepSeconds(5.0);
  EXPECT_EQ(enemy->GetTransform().Position().z, end) << "stays at the route's end";
}

TEST_F(BrainTest, APointThatIsNoShotPointCausesNothing) {
  brain->ShotPoints = {};
  StartRound();
  StepSeconds(5.0);
  EXPECT_THAT(arrivals, SizeIs(3));
  EXPECT_TRUE(missiles.empty());
}

TEST_F(BrainTest, APathThatDoesNotMoveAtTheStartKeepsTheEnemyStanding) {
  path->MovementAtStart = false;
  brain->ShotPoints = {near};
  StartRound();
  StepSeconds(3.0);
  EXPECT_TRUE(arrivals.empty());

  path->StartMovement();
  // Three seconds cover the walk and the one missile: Near is reached after about 0.5 s and its
  // cool-down ends 1 s later.
  StepSeconds(3.0);
  EXPECT_THAT(arrivals, SizeIs(3)) << "the path's own StartMovement sets it off";
  EXPECT_THAT(missiles, SizeIs(1));
}

TEST_F(BrainTest, StartMovementOnAPathWithoutAnEnemyFails) {
  path->Brain = {};
  EXPECT_THROW(path->StartMovement(), std::logic_error);
}

TEST_F(PatrolBrainTest, WaitsAtTheRouteEndThenWalksBackAttackingAgainOnTheWay) {
  brain->ShotPoints = {near};
  StartRound();
  // The route ends at about 1.0 s, so the 3 s wait runs until about 4.0 s. The steps that follow
  // look at 3.7 s, still inside the wait, and at 4.3 s, on the way back.
  StepSeconds(1.2);
  ASSERT_THAT(arrivals, SizeIs(3));
  EXPECT_EQ(Walking(), 0.0f);
  StepSeconds(2.5);
  EXPECT_THAT(arrivals, SizeIs(3)) << "still waiting out the 3 s at the end";
  StepSeconds(0.6);
  EXPECT_LT(Walking(), 0.0f) << "walking backwards";
  // Brings the clock to 5.8 s, just past the second missile, which is due one cool-down after Near
  // is passed again.
  StepSeconds(1.5);
  // Back: the end at about 1 s, 3 s of waiting, the reversed route from Far, Near reached at about 4.6 s.
  EXPECT_THAT(MissileTimes(), ElementsAre(DoubleNear(1.5, 0.1), DoubleNear(5.65, 0.1)))
      << "the way out and the way back each pass the shot point once";
}

TEST_F(PatrolBrainTest, TheRoundEndingDuringTheWaitAtTheRouteEndKeepsItThereForGood) {
  StartRound();
  StepSeconds(1.5);
  ASSERT_THAT(arrivals, SizeIs(3));
  // Raised at 1.5 s, in the middle of the 3 s wait. The ten seconds after it would be ample for
  // the walk back if the wait still led to one.
  battle->RoundIsFinished.Raise();
  StepSeconds(10.0);
  EXPECT_THAT(arrivals, SizeIs(3));
  EXPECT_NEAR(enemy->GetTransform().Position().z, 4.0f, 0.1f);
  EXPECT_FALSE(animator->GetBool(AIAnimationController::DeadHash)) << "no death at the round's end";
}

TEST_F(ReachEndPointBrainTest, EachShotPointReachedAttacksOnItsOwnBeat) {
  brain->ShotPoints = {far};
  StartRound();
  // The third missile is due just after 11 s, since Far is reached at about 1 s, the third attack
  // comes 9 s later and the cool-down adds 1 s. The list therefore holds two entries here and
  // three half a second later.
  StepSeconds(11.0);
  // Far is reached at 1 s: attacks at 4, 7, 10 s and their missiles one cool-down later.
  EXPECT_THAT(MissileTimes(), ElementsAre(DoubleNear(5.0, 0.1), DoubleNear(8.0, 0.1)));
  StepSeconds(0.5);
  EXPECT_THAT(MissileTimes(), SizeIs(3)) << "the pool's two missiles are back in time for the third";
}

TEST_F(ReachEndPointBrainTest, AShotPointWalkedPastKeepsAttacking) {
  brain->ShotPoints = {near};
  StartRound();
  StepSeconds(8.0);
  // Near is reached at half a second, then left behind.
  EXPECT_THAT(MissileTimes(), ElementsAre(DoubleNear(4.5, 0.1), DoubleNear(7.5, 0.1)));
}

TEST_F(ReachEndPointBrainTest, DeathStopsTheLoops) {
  brain->ShotPoints = {near, far};
  StartRound();
  StepSeconds(2.0);
  // The first attacks are due at about 3.5 s for Near and 4 s for Far, so a death at 2 s must
  // leave no missile at all.
  brain->Killed();
  StepSeconds(10.0);
  EXPECT_TRUE(missiles.empty());
}

TEST_F(BrainTest, DyingTwiceCountsOnce) {
  int deaths = 0;
  int kills = 0;
  int removals = 0;
  brain->DeathOccurred.Subscribe([&] { ++deaths; });
  battle->EnemyWasKilled.Subscribe([&] { ++kills; });
  countdown->ObjectDestroy.Subscribe([&](float) { ++removals; });
  // The enemy is destroyed during this test, so its end is read through a Ref and not through the
  // raw pointer.
  const engine::Ref<engine::SceneObject> body(enemy);
  StartRound();
  Step(5);

  // Both calls fall in the same frame, so the second must be turned away by the death flag and not
  // by the object being gone.
  brain->Killed();
  brain->Killed();
  EXPECT_TRUE(brain->IsDead());
  EXPECT_EQ(battle->Enemies(), 2);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(removals, 1);
  EXPECT_TRUE(animator->GetBool(AIAnimationController::DeadHash));
  EXPECT_EQ(Walking(), 0.0f);
  EXPECT_FALSE(follower->IsStarting) << "the walk stopped";

  // The countdown is 5 s, so the body is still there at 4.9 s and gone at 5.1 s.
  StepSeconds(4.9);
  EXPECT_TRUE(body);
  StepSeconds(0.2);
  EXPECT_FALSE(body) << "removed after 5 s";
}

struct ReopenCase {
  const char* name;
  SpawnMode spawnMode;
  bool open;
};

class BrainReopenTest : public BrainTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(BrainReopenTest, DeathReopensThePathUnlessItMayNotSpawnAgain) {
  path->SpawnMode = GetParam().spawnMode;
  brain->Killed();
  // The fixture leaves the path closed, so true can only come from the death reopening it.
  EXPECT_EQ(path->Open, GetParam().open);
  EXPECT_FALSE(brain->Path) << "the enemy forgets its path";
}

INSTANTIATE_TEST_SUITE_P(Paths, BrainReopenTest,
                         ::testing::Values(ReopenCase{"Infinite", SpawnMode::Infinite, true},
                                           ReopenCase{"ForbiddenToSpawnAgain", SpawnMode::ForbiddenToSpawnAgain,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrainTest, AnEnemyWithoutAPathStillDies) {
  brain->Path = {};
  brain->Killed();
  EXPECT_EQ(battle->Enemies(), 2);
  EXPECT_TRUE(animator->GetBool(AIAnimationController::DeadHash));
}

struct IconOffCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the case list capture nothing.
  void (*end)(AIBrain& brain, BattleSettings& battle);
};

// The brain with an always visible indicator icon on an object below the enemy.
class BrainIconTest : public BrainTest, public ::testing::WithParamInterface<IconOffCase> {
 protected:
  // The base version runs first, since it creates the brain that the icon belongs with. The icon
  // sits on a child object and is not assigned to the brain here, so the brain has to find it by
  // itself.
  void AddToEnemy() override {
    BrainTest::AddToEnemy();
    engine::SceneObject& holder = Child(*enemy, "Icon");
    icon = holder.AddComponent<IconChanger>();
    icon->Behavior = IconChanger::BehaviorOfIcon::AlwaysVisible;
    icon->IconPosition = &holder;
    engine::SceneObject& base = Child(holder, "BaseIcon");
    base.AddComponent<engine::RectTransform>();
    icon->BaseIcon = base.AddComponent<engine::Image>();
    // Starts hidden, so the first check in the test proves that the icon was really shown.
    base.SetActive(false);
    icon->BodyLeft = Child(base, "BodyLeft").AddComponent<engine::Image>();
    icon->BodyRight = Child(base, "BodyRight").AddComponent<engine::Image>();
  }

  IconChanger* icon = nullptr;
};

TEST_P(BrainIconTest, TheIconIsSwitchedOffForGood) {
  StepSeconds(1.5);
  ASSERT_TRUE(icon->BaseIcon->Owner().ActiveSelf()) << "shown before";
  GetParam().end(*brain, *battle);
  // The flag drops at once, but hiding the image takes some frames of shrinking, so the object is
  // only checked after another 1.5 s.
  EXPECT_FALSE(icon->IsActive);
  StepSeconds(1.5);
  EXPECT_FALSE(icon->BaseIcon->Owner().ActiveSelf()) << "shrunk and hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BrainIconTest,
    ::testing::Values(IconOffCase{"Death", [](AIBrain& brain, BattleSettings&) { brain.Killed(); }},
                      IconOffCase{"Victory", [](AIBrain&, BattleSettings& battle) { battle.RoundIsFinished.Raise(); }},
                      IconOffCase{"Defeat", [](AIBrain&, BattleSettings& battle) { battle.RoundFailed.Raise(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrainTest, ADeadEnemysLastMissileStillRollsItsHitChance) {
  // Any value from 99 up hits every time, which takes chance out of this test.
  brain->ProbabilityOfHittingPlayer = 100;
  int madeHits = 0;
  brain->MadeHitOnThePlayer.Subscribe([&] { ++madeHits; });
  brain->Attack();
  // Halfway through the 1 s cool-down, so the missile of this attack is still due when the enemy
  // dies.
  StepSeconds(0.5);
  brain->Killed();
  EXPECT_GT(weapon->CoolDownTimeLeft, 0.0f) << "the kill leaves the running cool-down alone";
  StepSeconds(1.0);
  EXPECT_THAT(missiles, SizeIs(1));
  EXPECT_EQ(damage, 1);
  EXPECT_EQ(madeHits, 1);

  brain->Attack();
  EXPECT_EQ(weapon->CoolDownTimeLeft, 0.0f) << "a dead brain's attack starts no cool-down";
}

TEST_F(BrainTest, ACoolDownRunningAtTheRoundsEndStillFires) {
  brain->ProbabilityOfHittingPlayer = 100;
  brain->Attack();
  // The round fails in the same frame as the attack, with the whole cool-down still ahead.
  battle->RoundFailed.Raise();
  StepSeconds(1.5);
  EXPECT_THAT(missiles, SizeIs(1));
  EXPECT_EQ(damage, 1);
}

TEST_F(BrainTest, TheHitRollHearsTheMissileAfterTheFlashAndTheGunshotAndHurtsBeforeItsOwnEvent) {
  brain->ProbabilityOfHittingPlayer = 100;
  std::vector<std::string> order;
  // The flash and gunshot are read at the moment of damage, so the recorded text shows that both
  // had already begun.
  character().PlayerTookDamage.Subscribe([&] {
    order.push_back(std::string("damage") + (flash->IsPlaying() ? " after flash" : "") +
                    (voice->IsPlaying() ? " after gunshot" : ""));
  });
  brain->MadeHitOnThePlayer.Subscribe([&] { order.push_back("made hit"); });
  brain->Attack();
  StepSeconds(1.5);
  EXPECT_THAT(order, ElementsAre("damage after flash after gunshot", "made hit"));
}

TEST_F(BrainTest, SubscribingAgainDoublesTheReactions) {
  // As for an enemy the spawner places during a running round: its call, then the first-frame hook's.
  brain->SubscribeToEvents();
  // One shot point normally gives one missile. With every reaction subscribed twice, reaching it
  // attacks twice.
  brain->ShotPoints = {near};
  StartRound();
  StepSeconds(3.0);
  EXPECT_THAT(missiles, SizeIs(2)) << "two attacks at one shot point";
}

TEST_F(BrainTest, TheWeaponFindsItsBrainAndItsWritersSetOnlyTheFlag) {
  EXPECT_EQ(weapon->Brain.Get(), brain);
  weapon->ChangeStatusDeath(true);
  EXPECT_TRUE(brain->IsDead());
  // This writer passes its argument on as the new death flag, so false brings the brain back to
  // life without touching the enemy count.
  weapon->IsDeathStatusChanger(false);
  EXPECT_FALSE(brain->IsDead());
  EXPECT_EQ(battle->Enemies(), 3) << "no kill";
}

struct HitChanceCase {
  const char* name;
  int probability;
  int expectedHitsIn10000;
  int tolerance;
};

class BrainHitChanceTest : public BrainTest, public ::testing::WithParamInterface<HitChanceCase> {};

// A value p hits (p + 1) times in 100.
TEST_P(BrainHitChanceTest, HitsInProportion) {
  // A fixed seed makes each run draw the same numbers, so the tolerances cannot fail at random.
  engine::Random::Global().Seed(20261223);
  brain->ProbabilityOfHittingPlayer = GetParam().probability;
  int madeHits = 0;
  brain->MadeHitOnThePlayer.Subscribe([&] { ++madeHits; });
  // The roll is called directly with an empty missile reference, which keeps cool-downs and the
  // missile pool out of the count.
  for (int i = 0; i < 10000; ++i) brain->HittingPlayer({});
  EXPECT_NEAR(damage, GetParam().expectedHitsIn10000, GetParam().tolerance);
  EXPECT_EQ(madeHits, damage);
}

// Expected hits are (p + 1) * 100, so 10 gives 1100 and 49 gives 5000. The tolerances are roughly
// four standard deviations, for instance 200 against about 50 at one half. Where the outcome is
// certain, at -1 and from 99 up, the tolerance is 0.
INSTANTIATE_TEST_SUITE_P(Chances, BrainHitChanceTest,
                         ::testing::Values(HitChanceCase{"Negative", -1, 0, 0}, HitChanceCase{"Zero", 0, 100, 40},
                                           HitChanceCase{"Default", 10, 1100, 120},
                                           HitChanceCase{"Half", 49, 5000, 200},
                                           HitChanceCase{"NinetyNine", 99, 10000, 0},
                                           HitChanceCase{"Hundred", 100, 10000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
