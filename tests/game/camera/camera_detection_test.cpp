/*
 * Steps an engine frame by frame to check how a camera rig picks an aim target from what its ray
 * hits, and how the field of view follows. The fixture builds the rig, and targets are boxes added
 * to one layer. Tests switch detection on, change boxes or flags between steps, then read the
 * animator, the aiming rig's target and the recorded changes. Objects go in before Begin(), so
 * that they take their first frame with the rig, and recording starts after it. Further suites
 * cover the zoom after a kill and detection driven by an aiming touch on a whole character.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "game/camera/camera_animator.h"
#include "game/core/custom_objects_container.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/barrel.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/input_controller.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "support/character_scene.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A layer index, not a mask: LayerMask takes the shifted bit, 1u << 12 = 4096. Index 13 serves
// below as a layer outside that mask.
constexpr int kShootableLayer = 12;
// Straight down +z from the rig at the origin, so a box here stands in the ray's path.
constexpr glm::vec3 kAhead{0.0f, 0.0f, 10.0f};
// Same depth but 20 m to the side, far clear of the ray; boxes wait here until a test moves them
// in.
constexpr glm::vec3 kAside{20.0f, 0.0f, 10.0f};

// Targets are 1 m boxes on the layer "Shootable" whose brains and walkers are switched off: only their flags
// matter here.
engine::SceneObject& AddShootable(engine::Engine& engine, const std::string& name, const std::string& tag,
                                  glm::vec3 position) {
  engine::SceneObject& object = engine.CreateObject(name);
  object.SetLayer(kShootableLayer);
  object.SetTag(tag);
  object.GetTransform().SetPosition(position);
  object.AddComponent<engine::BoxCollider>();
  return object;
}

// A container on the collider leading to an aim point; the caller sets its brain or barrel.
CustomObjectsContainer& AddContainer(engine::Engine& engine, engine::SceneObject& collider) {
  CustomObjectsContainer& container = *collider.AddComponent<CustomObjectsContainer>();
  // Parented to the collider, so the aim point moves along when a test repositions the body.
  container.ApproximateLocation = &engine.CreateObject("ApproximateLocation", &collider.GetTransform());
  return container;
}

// Plain pointers into objects the engine holds; they are good only while the body lives.
struct Enemy {
  engine::SceneObject* body = nullptr;
  AIBrain* brain = nullptr;
  ModuleForMovingThroughSpecifiedPoints* walker = nullptr;
  engine::SceneObject* location = nullptr;
};

// Puts collider, walker, brain and container on one object. `walking` sets the walker's
// IsStarting, the flag detection goes by; with false the enemy is still built in full but is no
// target.
Enemy AddEnemy(engine::Engine& engine, const std::string& name, glm::vec3 position, bool walking = true) {
  engine::Engine::ConstructionScope construction(engine);
  Enemy enemy;
  enemy.body = &AddShootable(engine, name, "Enemy", position);
  enemy.walker = enemy.body->AddComponent<ModuleForMovingThroughSpecifiedPoints>();
  enemy.walker->SetEnabled(false);
  enemy.walker->IsStarting = walking;
  enemy.brain = enemy.body->AddComponent<AIBrain>();
  enemy.brain->SetEnabled(false);
  CustomObjectsContainer& container = AddContainer(engine, *enemy.body);
  container.AIBrain = enemy.brain;
  enemy.location = container.ApproximateLocation.Get();
  return enemy;
}

// The input manager and a camera rig at the origin looking down +z (animator, aiming rig, shaker, a virtual
// camera of field of view 60), seeing the layer "Shootable" only, with the rig's own turning off.
class CameraDetectionTest : public testing_support::QuietEngineTest {
 protected:
  void SetUp() override {
    Engine().GetLayers().SetName(kShootableLayer, "Shootable");
    engine::Engine::ConstructionScope construction(Engine());
    input = Engine().CreateObject("Input").AddComponent<InputController>();
    engine::SceneObject& rig = Engine().CreateObject("CameraRig");
    animator = rig.AddComponent<CameraAnimator>();
    aimingRig = rig.AddComponent<RotatingTheObjectWhenTouch>();
    rig.AddComponent<CameraShaker>();
    engine::SceneObject& view = Engine().CreateObject("VirtualCamera", &rig.GetTransform());
    view.AddComponent<engine::VirtualCamera>();
    view.AddComponent<engine::CameraNoise>();
    // The mask holds a single bit, so a box moved to another layer becomes invisible to the ray.
    animator->LayerMask.value = 1u << kShootableLayer;
    // The ray stays where the test points it: the aiming rig would turn the view toward each target.
    aimingRig->IsActive = false;
  }

  // Lets the rig and everything added so far take their first frame.
  void Begin() { Step(); }

  // Wires only the container's Barrel and leaves its AIBrain unset. IsActive keeps the component's
  // own default, so a test that depends on it must set it.
  Barrel& AddBarrel(const std::string& name, glm::vec3 position) {
    engine::Engine::ConstructionScope construction(Engine());
    engine::SceneObject& object = AddShootable(Engine(), name, "Barrel", position);
    Barrel& barrel = *object.AddComponent<Barrel>();
    barrel.SetEnabled(false);
    AddContainer(Engine(), object).Barrel = &barrel;
    return barrel;
  }

  // Detection on, as an aiming touch's Began leaves it, then `seconds` of play.
  void Detect(double seconds = 0.2) {
    // The default 0.2 s is enough for at least one check, since checks come at most about 0.12 s
    // apart. The flag stays on afterwards, so later steps go on detecting.
    animator->DetectApproximateIsActive = true;
    StepSeconds(seconds);
  }

  // Appends the value of each change raised from now on: {true, false} reads as a target found,
  // then dropped. Call it after Begin() to leave out the first frame.
  void RecordChanges() {
    animator->DetectApproximateHasChanged.Subscribe([this](bool value) { changes.push_back(value); });
  }

  engine::SceneObject* AimTarget() { return aimingRig->AimTarget.Get(); }
  // Needs the animator's VirtualCamera to be set, which SetUp does not do itself; the tests read
  // it only after Begin().
  float FieldOfView() { return animator->VirtualCamera->fieldOfView; }

  InputController* input = nullptr;
  CameraAnimator* animator = nullptr;
  RotatingTheObjectWhenTouch* aimingRig = nullptr;
  std::vector<bool> changes;
};

// Samples NextCheckTime every frame, so each new value stands for one check that has run. At 60
// frames a second, 40 frames last about 0.67 s; with gaps of at most 0.12 s that makes five
// changes or more, six values with the first.
TEST_F(CameraDetectionTest, TheCheckFallsDueEveryTenthOfASecondEvenWithDetectionOff) {
  AddEnemy(Engine(), "Walker", kAhead);
  Begin();
  RecordChanges();
  std::vector<double> dueTimes;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    if (dueTimes.empty() || dueTimes.back() != animator->NextCheckTime) dueTimes.push_back(animator->NextCheckTime);
  }
  ASSERT_GE(dueTimes.size(), 6u);
  for (std::size_t i = 1; i < dueTimes.size(); ++i) {
    // The 1e-6 absorbs rounding in the subtraction.
    EXPECT_GE(dueTimes[i] - dueTimes[i - 1], 0.1 - 1e-6) << "at most one check per interval";
    EXPECT_LT(dueTimes[i] - dueTimes[i - 1], 0.1 + 0.02 + 1e-6) << "within a physics step of it";
  }
  EXPECT_THAT(changes, IsEmpty());

  // Switched on between two ticks, detection waits for the next one.
  const double due = animator->NextCheckTime;
  // Without this the tick could fall inside the very next Step(), and the expectation that nothing
  // has changed yet would fail for the wrong reason.
  ASSERT_LT(Engine().Clock().gameTime + kFrame, due) << "the next frame must come before the tick";
  animator->DetectApproximateIsActive = true;
  Step();
  EXPECT_THAT(changes, IsEmpty());
  while (changes.empty() && Engine().Clock().gameTime < due + 0.2) Step();
  EXPECT_THAT(changes, ElementsAre(true));
  // The loop above gives up 0.2 s after the due time, so a missing change fails the test instead
  // of hanging it. These two bounds then place the change in the first frame at or after the due
  // time.
  EXPECT_GE(Engine().Clock().gameTime + 1e-9, due);
  EXPECT_LT(Engine().Clock().gameTime, due + kFrame);
}

// walkingOrActive feeds the walker's IsStarting for an enemy and IsActive for a barrel; `dead` is
// read only for enemies.
struct TargetCase {
  const char* name;
  bool barrel;
  bool walkingOrActive;
  bool dead;
  bool detected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class CameraDetectionTargetTest : public CameraDetectionTest, public ::testing::WithParamInterface<TargetCase> {};

// Half a second spans several checks, so a single `true` in `changes` also shows that hitting the
// same target again raises nothing more.
TEST_P(CameraDetectionTargetTest, OnlyWalkingLivingEnemiesAndActiveBarrelsAreTargets) {
  const TargetCase& c = GetParam();
  engine::SceneObject* location = nullptr;
  if (c.barrel) {
    Barrel& barrel = AddBarrel("Barrel", kAhead);
    barrel.IsActive = c.walkingOrActive;
    location = barrel.Owner().GetComponent<CustomObjectsContainer>()->ApproximateLocation.Get();
  } else {
    const Enemy enemy = AddEnemy(Engine(), "Enemy", kAhead, c.walkingOrActive);
    enemy.brain->SetIsDead(c.dead);
    location = enemy.location;
  }
  Begin();
  RecordChanges();
  Detect(0.5);

  EXPECT_EQ(animator->DetectApproximate(), c.detected);
  EXPECT_EQ(animator->Aiming, c.detected);
  EXPECT_EQ(AimTarget(), c.detected ? location : nullptr);
  // A refused target leaves the list empty rather than {false}, because the value never changed.
  EXPECT_EQ(changes, c.detected ? std::vector<bool>{true} : std::vector<bool>{});
  if (c.detected) {
    StepSeconds(1.0);
    // 60 - 30 = 30. The ramp moves 0.5 degrees a frame, so the tolerance of 0.6 allows for about
    // one frame.
    EXPECT_NEAR(FieldOfView(), 30.0f, 0.6f) << "a held target zooms 30 degrees in";
  }
}

// The lambda turns each name into part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Targets, CameraDetectionTargetTest,
                         ::testing::Values(TargetCase{"WalkingEnemy", false, true, false, true},
                                           TargetCase{"StandingEnemy", false, false, false, false},
                                           TargetCase{"DeadWalkingEnemy", false, true, true, false},
                                           TargetCase{"ActiveBarrel", true, true, false, true},
                                           TargetCase{"SpentBarrel", true, false, false, false}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// Detection stays on throughout and only the flag changes, so the enemy is judged afresh at each
// check. The 0.15 s wait is longer than the widest gap between checks, 0.12 s.
TEST_F(CameraDetectionTest, AStandingEnemyBecomesATargetOnceItWalks) {
  const Enemy enemy = AddEnemy(Engine(), "Enemy", kAhead, false);
  Begin();
  Detect(0.5);
  ASSERT_FALSE(animator->DetectApproximate());
  enemy.walker->IsStarting = true;
  StepSeconds(0.15);
  EXPECT_TRUE(animator->DetectApproximate());
  EXPECT_EQ(AimTarget(), enemy.location);
}

// While a target is held, the ray reaching another valid one neither hands the aim over nor raises
// a change; the first is kept even though it has left the ray.
TEST_F(CameraDetectionTest, TheRayPassingFromOneEnemyToTheNextKeepsTheFirst) {
  const Enemy first = AddEnemy(Engine(), "First", kAhead);
  const Enemy second = AddEnemy(Engine(), "Second", kAside);
  Begin();
  RecordChanges();
  Detect();
  ASSERT_EQ(AimTarget(), first.location);

  // The 5 m lift keeps this box clear of kAside, where the second one still stands until the next
  // line.
  first.body->GetTransform().SetPosition(kAside + glm::vec3(0.0f, 5.0f, 0.0f));
  second.body->GetTransform().SetPosition(kAhead);
  StepSeconds(0.5);
  EXPECT_EQ(AimTarget(), first.location);
  EXPECT_TRUE(animator->Aiming);
  EXPECT_THAT(changes, ElementsAre(true));
}

// Separates two ways of losing sight of the target: the ray hitting something that is no target
// keeps it, while the ray hitting nothing drops it.
TEST_F(CameraDetectionTest, AnUntaggedWallKeepsTheTargetAndNothingOnTheLayerDropsIt) {
  const Enemy enemy = AddEnemy(Engine(), "Enemy", kAhead);
  engine::SceneObject& wall = AddShootable(Engine(), "Wall", "Untagged", kAside);
  Begin();
  RecordChanges();
  Detect();
  ASSERT_EQ(AimTarget(), enemy.location);

  enemy.body->GetTransform().SetPosition(kAside + glm::vec3(0.0f, 5.0f, 0.0f));
  wall.GetTransform().SetPosition(kAhead);
  StepSeconds(0.5);
  EXPECT_EQ(AimTarget(), enemy.location) << "a wall changes nothing";
  EXPECT_TRUE(animator->DetectApproximate());

  // The wall stays in place, but layer 13 is outside the mask, so the ray now meets nothing.
  wall.SetLayer(kShootableLayer + 1);
  StepSeconds(0.15);
  EXPECT_EQ(AimTarget(), nullptr) << "only the layer on the mask is seen";
  EXPECT_FALSE(animator->Aiming);
  EXPECT_THAT(changes, ElementsAre(true, false));
  // Read up to 0.15 s after the drop, when the return may already be under way; hence only a rise
  // is expected before the final value.
  const float dropped = FieldOfView();
  StepSeconds(1.0);
  EXPECT_GT(FieldOfView(), dropped);
  EXPECT_NEAR(FieldOfView(), 60.0f, 0.6f) << "back to rest";
}

TEST_F(CameraDetectionTest, WritingTheHeldValueRaisesNothingAndRestartsNoZoom) {
  Begin();
  RecordChanges();
  // The value is false already, so this write is no change and the field of view must stay at
  // exactly 60.
  animator->SetDetectApproximate(false);
  Step(10);
  EXPECT_EQ(FieldOfView(), 60.0f);

  animator->SetDetectApproximate(true);
  Step(30);
  // Comes halfway, at 45 degrees. A ramp restarted from there over another 60 frames would read
  // 44.75 after the next frame, while the first one continued reads 44.5; the tolerance of 0.001
  // tells them apart.
  animator->SetDetectApproximate(true);
  Step();
  // Still the first ramp: 31 frames of 30 degrees over 60.
  EXPECT_NEAR(FieldOfView(), 60.0f - 30.0f * 31 / 60, 1e-3f);
  EXPECT_THAT(changes, ElementsAre(true));
}

TEST_F(CameraDetectionTest, TheInputManagersTouchEndedSwitchesDetectionOffAndDropsTheTarget) {
  AddEnemy(Engine(), "Enemy", kAhead);
  Begin();
  Detect();
  ASSERT_TRUE(animator->Aiming);

  // No Step() follows, so the handlers must clear the flag, the value, Aiming and the target
  // within Raise() itself.
  input->TouchEnded.Raise();
  EXPECT_FALSE(animator->DetectApproximateIsActive);
  EXPECT_FALSE(animator->DetectApproximate());
  EXPECT_FALSE(animator->Aiming);
  EXPECT_EQ(AimTarget(), nullptr);
}

// The direct call skips the checks made on a ray hit: a bare object without tag, collider or
// container becomes the target at once, with no frame in between.
TEST_F(CameraDetectionTest, AutoaimWhenDetectedHandsOverAnyTarget) {
  engine::SceneObject& point = Engine().CreateObject("Point");
  Begin();
  animator->AutoaimWhenDetected(&point.GetTransform());
  EXPECT_TRUE(animator->Aiming);
  EXPECT_EQ(AimTarget(), &point);
}

// The flags choose which parts the object gets: `owner` adds a brain and a barrel together, and
// counts only when `container` is set. `error` is a fragment of the expected log line.
struct UnfitCase {
  const char* name;
  const char* tag;
  bool container;
  bool owner;
  bool location;
  const char* error;
};

void PrintTo(const UnfitCase& c, std::ostream* out) { *out << c.name; }

class CameraDetectionUnfitTest : public CameraDetectionTest, public ::testing::WithParamInterface<UnfitCase> {};

// One second brings about ten checks of the same object, yet ElementsAre with one matcher accepts
// exactly one error, which must name both the object and the missing part.
TEST_P(CameraDetectionUnfitTest, ATargetSetUpWrongIsNoTargetAndIsReportedOnce) {
  const UnfitCase& c = GetParam();
  engine::SceneObject& object = AddShootable(Engine(), "Broken", c.tag, kAhead);
  if (c.container) {
    CustomObjectsContainer& container = AddContainer(Engine(), object);
    // AddContainer fills the aim point every time, so this case has to empty the reference again.
    if (!c.location) container.ApproximateLocation = {};
    if (c.owner) {
      AIBrain& brain = *object.AddComponent<AIBrain>();
      brain.SetEnabled(false);
      container.AIBrain = &brain;
      container.Barrel = object.AddComponent<Barrel>();
      container.Barrel->SetEnabled(false);
    }
  }
  Begin();
  RecordChanges();
  Detect(1.0);

  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Broken"), HasSubstr(c.error))));
  EXPECT_EQ(AimTarget(), nullptr);
  EXPECT_THAT(changes, IsEmpty());
}

// The rows stop at different missing parts: container, brain, barrel, aim point. The EnemyHead row
// shows that this tag calls for a brain too.
INSTANTIATE_TEST_SUITE_P(
    Faults, CameraDetectionUnfitTest,
    ::testing::Values(UnfitCase{"EnemyWithoutContainer", "Enemy", false, false, false, "no CustomObjectsContainer"},
                      UnfitCase{"HeadWithoutBrain", "EnemyHead", true, false, true, "no AIBrain"},
                      UnfitCase{"BarrelWithoutBarrel", "Barrel", true, false, true, "no Barrel"},
                      UnfitCase{"EnemyWithoutLocation", "Enemy", true, true, false, "no ApproximateLocation"}),
    [](const ::testing::TestParamInfo<UnfitCase>& info) { return info.param.name; });

// The kill focus and the return to rest started by the touch's end, in the two orders they may come in. Both
// routines write the field of view each frame; the one started later writes last.
struct FocusCase {
  const char* name;
  bool touchEndsFirst;
  // Field of view one second after the kill: 60 - 40 = 20 if the focus started last, 60 if the
  // return to rest did and overwrites it.
  float afterOneSecond;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class CameraKillFocusTest : public CameraDetectionTest, public ::testing::WithParamInterface<FocusCase> {};

// The checks fall at 1.0, 1.95, 2.05, 3.0 and 3.5 s after the kill, on either side of the end of
// the hold at 2 s and then at and past the end of the return at 3 s.
TEST_P(CameraKillFocusTest, ZoomsFortyDegreesInForASecondHoldsTwoAndReturnsOverOne) {
  const Enemy enemy = AddEnemy(Engine(), "Enemy", kAhead);
  Begin();
  Detect(0.5);
  ASSERT_TRUE(animator->DetectApproximate());
  // Somewhere between 60 and 30, as the detection zoom is still running.
  const float start = FieldOfView();

  if (GetParam().touchEndsFirst) input->TouchEnded.Raise();
  animator->FocusOnAnEnemyAfterKilling(enemy.brain);
  if (!GetParam().touchEndsFirst) input->TouchEnded.Raise();
  // Both calls only start their routines; the first write to the field of view comes with a later
  // frame.
  EXPECT_EQ(FieldOfView(), start);
  EXPECT_FALSE(animator->DetectApproximate());

  StepSeconds(1.0);
  EXPECT_NEAR(FieldOfView(), GetParam().afterOneSecond, 1.0f);
  const float held = FieldOfView();
  StepSeconds(0.95);
  EXPECT_EQ(FieldOfView(), held) << "held until two seconds after the kill";
  StepSeconds(0.1);
  // Only a fall is ruled out: in the KillFirst order the view already rests near 60 and has
  // nowhere to rise.
  EXPECT_GT(FieldOfView(), held - 1e-3f);
  StepSeconds(0.95);
  EXPECT_NEAR(FieldOfView(), 60.0f, 1.0f) << "back at rest about three seconds after the kill";
  const float rest = FieldOfView();
  StepSeconds(0.5);
  EXPECT_EQ(FieldOfView(), rest) << "nothing runs on";
}

INSTANTIATE_TEST_SUITE_P(Orders, CameraKillFocusTest,
                         ::testing::Values(FocusCase{"TouchEndsFirst", true, 20.0f},
                                           FocusCase{"KillFirst", false, 60.0f}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

// Detection is never switched on, so the focus alone drives the view: 60 to 20 over the first
// second, held until 2 s, then back up, which gives 20 + 40 / 2 = 40 at 2.5 s.
TEST_F(CameraDetectionTest, TheKillFocusWithNoTargetHeldRampsFromRest) {
  const Enemy enemy = AddEnemy(Engine(), "Enemy", kAhead);
  Begin();
  animator->FocusOnAnEnemyAfterKilling(enemy.brain);
  StepSeconds(0.5);
  EXPECT_NEAR(FieldOfView(), 40.0f, 1.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(FieldOfView(), 20.0f, 1.0f);
  StepSeconds(1.5);
  EXPECT_NEAR(FieldOfView(), 40.0f, 1.0f) << "halfway back two and a half seconds after the kill";
}

TEST_F(CameraDetectionTest, ARigDestroyedDuringTheKillFocusEndsItQuietly) {
  const Enemy enemy = AddEnemy(Engine(), "Enemy", kAhead);
  Begin();
  animator->FocusOnAnEnemyAfterKilling(enemy.brain);
  StepSeconds(1.5);
  // At 1.5 s the focus is in its hold. The 2 s that follow run past the hold's end and the whole
  // return. `animator` must not be used from here on.
  Engine().Destroy(animator->Owner());
  StepSeconds(2.0);
  SUCCEED() << "the wait outlived the rig and did not touch it";
}

// The whole character at its shooting position: the aiming touch switches detection on, its end drops the target.
class CameraDetectionInPlayTest : public testing_support::CharacterTest {};

TEST_F(CameraDetectionInPlayTest, TheAimingTouchFindsAWalkingEnemyAheadAndItsEndDropsIt) {
  BuildAtShootingPosition();
  CameraAnimator& camera = *level.cameraAnimator;
  camera.LayerMask.value = 1u << kShootableLayer;
  const engine::Transform& view = camera.GetTransform();
  // The character's camera is not at the origin, so the enemy is placed 10 m along the camera's
  // own forward direction.
  const Enemy enemy = AddEnemy(Engine(), "Enemy", view.Position() + view.Forward() * 10.0f);
  Step();

  Press();
  StepSeconds(0.3);
  EXPECT_TRUE(camera.DetectApproximate());
  EXPECT_EQ(level.rig->AimTarget.Get(), enemy.location);
  StepSeconds(1.0);
  // The aiming touch starts a zoom of its own, so the view is read a full second later, once the
  // detection zoom has run out.
  EXPECT_NEAR(level.virtualCamera->fieldOfView, 30.0f, 0.6f) << "the detected zoom replaced the aiming one";

  Release();
  EXPECT_FALSE(camera.DetectApproximateIsActive);
  EXPECT_FALSE(camera.DetectApproximate());
  EXPECT_EQ(level.rig->AimTarget.Get(), nullptr);
}

}  // namespace
}  // namespace game
