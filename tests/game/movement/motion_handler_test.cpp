/*
 * Walks a bare MotionHandler through single legs and checks the positions, turns and events it
 * produces. MoveByTime is a routine that writes the position itself, while the turn is a tween
 * that lives apart from it, so the tests ask the scheduler about the one and count tweens for the
 * other. A look-at target or camera mode does away with that turn. The last tests cover the
 * reported changes of direction, speed and rotation intensity, and the loading of a route in the
 * first frame.
 */
#include "game/movement/motion_handler.h"

#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/battle/path.h"
#include "game/movement/ai_path_point.h"
#include "support/route_points.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

constexpr float kQuarter = 0.25f;

// A walker whose loaded route can be looked at.
class Walker : public MotionHandler {
 public:
  using MotionHandler::TempPathPoints;
};

class MotionHandlerTest : public testing_support::EngineTest {
 protected:
  MotionHandlerTest() { walker = Engine().CreateObject("walker").AddComponent<Walker>(); }

  engine::Transform& Body() { return walker->GetTransform(); }
  engine::RoutineHandle Move(glm::vec3 to, glm::quat turn, float time, float turnTime = 1.0f) {
    return walker->StartRoutine(walker->MoveByTime(to, turn, time, turnTime));
  }
  bool Running(engine::RoutineHandle routine) { return Engine().Scheduler().IsRunning(routine); }

  Walker* walker = nullptr;
};

TEST_F(MotionHandlerTest, MoveByTimeSetsTheFractionsBeforeEachFrameAndNeverTheLastOne) {
  walker->CurrentMode = MotionHandler::Mode::CameraMode;
  Step(1, kQuarter);  // a frame's delta for the first step, which runs at once
  std::vector<float> written;
  const engine::RoutineHandle move = Move({0, 0, 4}, engine::QuatFromEuler({0, 0, 0}), 1.0f);
  written.push_back(Body().Position().z);  // the first resumption runs inside the start
  int resumptions = 1;
  // The bound of ten keeps a routine that never ends from hanging the test. A position is noted
  // only while the routine still runs, since the last resumption writes none.
  while (Running(move) && resumptions < 10) {
    Step(1, kQuarter);
    ++resumptions;
    if (Running(move)) written.push_back(Body().Position().z);
  }
  // Four units in one second, a quarter second a frame: fractions 0, 0.25, 0.5 and 0.75 give 0, 1,
  // 2 and 3. The fifth resumption finds the time used up and ends without writing 4.
  EXPECT_THAT(written, ElementsAre(0.0f, 1.0f, 2.0f, 3.0f));
  EXPECT_EQ(resumptions, 5) << "it ends on its fifth resumption";
  EXPECT_EQ(Body().Position().z, 3.0f) << "the end position is never written";
  Step(2, kQuarter);
  EXPECT_EQ(Body().Position().z, 3.0f);
}

TEST_F(MotionHandlerTest, ANonPositiveTimeEndsAtOnceWithoutMovingButStillTurns) {
  for (const float time : {0.0f, -1.0f}) {
    // Both rounds start from the same place and rotation, or the second would find the turn
    // already done.
    Body().SetPositionAndRotation({1, 0, 0}, glm::quat(1, 0, 0, 0));
    const engine::RoutineHandle move = Move({0, 0, 4}, engine::QuatFromEuler({0, 90, 0}), time, 0.5f);
    EXPECT_FALSE(Running(move)) << time;
    Step(2, kQuarter);
    EXPECT_EQ(Body().Position(), glm::vec3(1, 0, 0)) << time;
    EXPECT_GT(Body().Forward().x, 0.999f) << "the half-second turn ran: " << time;
  }
}

TEST_F(MotionHandlerTest, ATurnOutlastsItsShortLegAndOverlapsTheNextOne) {
  const glm::quat east = engine::QuatFromEuler({0, 90, 0});
  const glm::quat west = engine::QuatFromEuler({0, -90, 0});
  Move({0, 0, 1}, east, 0.25f);
  Step(1, kQuarter);
  // Measured rather than taken as one, since a single turn may count for more than one active
  // tween.
  const std::size_t oneTurn = Engine().Tweens().ActiveCount();
  Move({0, 0, 2}, west, 0.25f);
  Step(1, kQuarter);
  EXPECT_EQ(Engine().Tweens().ActiveCount(), 2 * oneTurn) << "both turns are still playing";

  // Stopping the walker's routines leaves the turns to the tweening library.
  walker->StopAllRoutines();
  // The later turn has three quarters left, so both have ended after four, and the walker faces
  // the later one's direction.
  Step(4, kQuarter);
  EXPECT_LT(Body().Forward().x, -0.999f);
  EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
}

TEST_F(MotionHandlerTest, WithALookAtTargetEveryLegBeginsFacingItAndIgnoresThePointsRotation) {
  engine::Transform& target = Engine().CreateObject("target").GetTransform();
  // The target lies along -x and the point's rotation faces +x, so the sign of the forward vector
  // tells which one was followed.
  target.SetPosition({-10, 0, 0});
  walker->SetLookAtTarget(&target);
  Move({0, 0, 1}, engine::QuatFromEuler({0, 90, 0}), 0.5f);
  EXPECT_LT(Body().Forward().x, -0.999f) << "turned at once";
  EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u) << "no turn towards the point";
  Step(3, kQuarter);
  EXPECT_LT(Body().Forward().x, -0.999f);

  Engine().Destroy(target.Owner());
  Step();
  Move({0, 0, 2}, engine::QuatFromEuler({0, 90, 0}), 0.25f, 0.25f);
  Step(2, kQuarter);
  EXPECT_GT(Body().Forward().x, 0.999f) << "a destroyed target counts as none";
}

TEST_F(MotionHandlerTest, InCameraModeTheWalkerIsNeverTurned) {
  walker->CurrentMode = MotionHandler::Mode::CameraMode;
  // Both sources of a turn are present, a target and a point's rotation, and neither may act.
  walker->SetLookAtTarget(&Engine().CreateObject("target").GetTransform());
  const glm::quat before = Body().Rotation();
  Move({0, 0, 1}, engine::QuatFromEuler({0, 90, 0}), 0.5f);
  Step(4, kQuarter);
  EXPECT_EQ(Body().Rotation(), before);
}

TEST_F(MotionHandlerTest, ReversingTwiceRestoresTheDirectionAndReportsEachChange) {
  std::vector<MotionHandler::DirectionMovement> reported;
  walker->DirectionMovementHasChanged.Subscribe(
      [&](const MotionHandler::DirectionMovement& direction) { reported.push_back(direction); });
  walker->DirectionMovementReverse();
  walker->DirectionMovementReverse();
  EXPECT_THAT(reported, ElementsAre(MotionHandler::DirectionMovement::Backwards, MotionHandler::DirectionMovement::Forward));
  EXPECT_EQ(walker->GetDirection(), MotionHandler::DirectionMovement::Forward);
}

TEST_F(MotionHandlerTest, SpeedAndRotationIntensityAreReportedAsGiven) {
  std::vector<int> speeds;
  std::vector<float> intensities;
  walker->MovementSpeedHasBeenChanged.Subscribe([&](const int& speed) { speeds.push_back(speed); });
  walker->RotationSpeedHasBeenChanged.Subscribe([&](const float& value) { intensities.push_back(value); });
  // The same speed given twice makes two reports, so a listener must not take a report for a
  // change.
  walker->SetSpeed(3);
  walker->SetSpeed(3);
  walker->SetRotationIntensity(0.25f);
  EXPECT_THAT(speeds, ElementsAre(3, 3));
  EXPECT_THAT(intensities, ElementsAre(0.25f));
}

TEST_F(MotionHandlerTest, TheRouteLoadsThePathAfterPointsGivenBeforeTheFirstFrame) {
  const auto given = testing_support::AddPathPoint(Engine(), "given", {0, 0, 1});
  const auto a = testing_support::AddPathPoint(Engine(), "a", {0, 0, 2});
  const auto b = testing_support::AddPathPoint(Engine(), "b", {0, 0, 3});
  Path* path = nullptr;
  {
    // A path's creation step needs its points.
    engine::Engine::ConstructionScope scope(Engine());
    path = Engine().CreateObject("path").AddComponent<Path>();
    path->PathPoints() = {a, b};
  }
  walker->Path = engine::Ref<Path>(path);
  // Set before the first Step, because that frame appends the path's points to what the list holds
  // by then. The given point therefore comes first in both lists.
  walker->AllPathPoints = {given};
  Step();
  EXPECT_THAT(walker->AllPathPoints, ElementsAre(given, a, b));
  EXPECT_THAT(walker->TempPathPoints, ElementsAre(given, a, b));

  Walker* pathless = Engine().CreateObject("pathless").AddComponent<Walker>();
  pathless->AllPathPoints = {b};
  Step();
  EXPECT_THAT(pathless->AllPathPoints, ElementsAre(b));
  EXPECT_THAT(pathless->TempPathPoints, ElementsAre(b));
}

}  // namespace
}  // namespace game
