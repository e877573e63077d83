/*
 * Runs whole routes with the follower and compares the events it raises with a journal that marks
 * each by its frame. The rig's hold comes on when the walker sets out, which is how the tests see
 * a leg begin. Expected frames follow from distance, speed and the quarter-second step, with
 * frames of rest between an arrival and the next leg. Other tests stop, restart, reverse or
 * deactivate a run, or destroy its points, and check what state remains.
 */
#include "game/movement/module_for_moving_through_specified_points.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/movement/ai_path_point.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "support/quiet_engine_test.h"
#include "support/route_points.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Steps = std::vector<std::string>;

constexpr float kQuarter = 0.25f;

class Follower : public ModuleForMovingThroughSpecifiedPoints {
 public:
  using ModuleForMovingThroughSpecifiedPoints::RotatingTheObjectWhenTouch;
};

class Rig : public RotatingTheObjectWhenTouch {
 public:
  bool Holding() const { return xFixItAtCertainAngle; }
};

// A walker at the origin with an aiming rig, and a journal of its events, each marked with the frame it came in
// (counted from the frame after the run was first started).
class RouteFollowerTest : public testing_support::QuietEngineTest {
 protected:
  RouteFollowerTest() {
    engine::SceneObject& body = Engine().CreateObject("walker");
    walker = body.AddComponent<Follower>();
    engine::SceneObject& rigObject = Engine().CreateObject("rig", &body.GetTransform());
    rig = rigObject.AddComponent<Rig>();
    walker->RotatingTheObjectWhenTouch = engine::Ref<RotatingTheObjectWhenTouch>(rig);
    walker->StartMoving.Subscribe([this] { Note("StartMoving"); });
    // Starting() is read inside the listener, so the note shows whether IsStarting was still on
    // when the event was raised.
    walker->MovingStopped.Subscribe([this] { Note("MovingStopped" + Starting()); });
    walker->RouteEnded.Subscribe([this] { Note("RouteEnded"); });
    walker->ReachingPoint.Subscribe([this](const engine::Ref<AIPathPoint>& point) {
      Note("ReachingPoint " + point->Owner().Name() + Starting() + (rig->Holding() ? " holding" : ""));
    });
    walker->StoppedAtPoint.Subscribe(
        [this](const engine::Ref<AIPathPoint>& point) { Note("StoppedAtPoint " + point->Owner().Name() + Starting()); });
  }

  engine::Ref<AIPathPoint> Point(std::string name, float z, float speed = 2.0f, bool stop = false) {
    engine::Ref<AIPathPoint> point = testing_support::AddPathPoint(Engine(), name, {0, 0, z}, speed, stop);
    // This leaves a second note beside the walker's ReachingPoint, so the journal shows the order
    // of the two events.
    point->ReachingPoint.Subscribe([this, name] { Note(name + "'s own" + Starting()); });
    return point;
  }
  void Route(std::vector<engine::Ref<AIPathPoint>> points) {
    walker->AllPathPoints = std::move(points);
    Step(1, kQuarter);  // the walker's first frame loads the route
  }
  void Start() {
    // Set at the first start only, so a restart goes on with the same frame numbers.
    if (origin == 0) origin = Engine().Clock().frame;
    walker->StartMovingThroughPoints();
  }
  // Steps quarter-second frames, noting each frame in which the walker set out on a leg (its rig's hold came on).
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The hold is compared before and after a step, so a leg that sets out and arrives within
      // one step leaves no note, nor does one that starts with the hold still on from a stopped
      // leg.
      const bool held = rig->Holding();
      Step(1, kQuarter);
      if (!held && rig->Holding()) Note("leg");
    }
  }
  Steps Take() { return std::exchange(journal, {}); }

  std::string Starting() const { return walker->IsStarting ? " (starting)" : ""; }
  void Note(const std::string& text) {
    journal.push_back(std::to_string(Engine().Clock().frame - origin) + " " + text);
  }

  Follower* walker = nullptr;
  Rig* rig = nullptr;
  Steps journal;
  std::uint64_t origin = 0;
};

TEST_F(RouteFollowerTest, ARouteWithAStopPointReportsEveryArrivalInOrderAndEndsOneFrameAfterTheLastRemoval) {
  Route({Point("A", 1), Point("B", 2, 2.0f, true), Point("C", 3)});
  Start();
  Frames(10);
  // A is 1 unit away at speed 2: half a second or two frames, from 1 to 3. The walker then rests
  // at 0.5, so B is 1.5 units away: three frames, from 5 to 8. At the stop the walker's two
  // arrival events still find IsStarting on, while the point's own listener and MovingStopped find
  // it off.
  EXPECT_EQ(Take(), (Steps{"0 StartMoving",
                           "1 leg",
                           "3 ReachingPoint A (starting)",
                           "3 A's own (starting)",
                           "5 leg",  // two frames of rest after A
                           "8 ReachingPoint B (starting)",
                           "8 StoppedAtPoint B (starting)",
                           "8 B's own",
                           "8 MovingStopped"}));
  EXPECT_FALSE(walker->IsStarting);
  EXPECT_EQ(walker->AllPathPoints.front()->Owner().Name(), "B") << "a stop point stays first";

  Start();
  Frames(10);
  // The restart in frame 10 needs a frame more than the first start, to remove B. From 1.5 to C at
  // 3 is again 1.5 units, so the leg of frame 12 arrives in frame 15.
  EXPECT_EQ(Take(), (Steps{"10 StartMoving",
                           "12 leg",  // the stop point is dropped first
                           "15 ReachingPoint C (starting)",
                           "15 C's own (starting)",
                           "17 RouteEnded"}));
  EXPECT_TRUE(walker->IsStarting) << "an ended route stays started";
  EXPECT_TRUE(walker->AllPathPoints.empty());
}

TEST_F(RouteFollowerTest, TheWalkerRestsUpToAFrameShortOfEachPoint) {
  Route({Point("A", 1), Point("B", 2)});
  Start();
  Frames(3);
  EXPECT_FLOAT_EQ(walker->GetTransform().Position().z, 0.5f) << "a half-second leg writes fractions 0 and 0.5";
  EXPECT_FLOAT_EQ(walker->GetSmoothMovementTime(), 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(walker->GetSmoothMovementTime(), 0.75f) << "the next leg starts from where it rests";
}

TEST_F(RouteFollowerTest, StartingTwiceStartsOneRun) {
  Route({Point("A", 1)});
  Start();
  Start();
  Frames(6);
  EXPECT_EQ(Take(), (Steps{"0 StartMoving", "1 leg", "3 ReachingPoint A (starting)", "3 A's own (starting)",
                           "5 RouteEnded"}));
}

TEST_F(RouteFollowerTest, AfterTheRouteEndedOnlyStopMovingAllowsANewRun) {
  Route({});
  Start();
  Frames(2);
  // Ignored, as IsStarting stays on after the end of a route.
  walker->StartMovingThroughPoints();
  Frames(2);
  // MovingStopped is raised while the flag is still on; the start in the same frame then finds it
  // cleared.
  walker->StopMoving();
  walker->StartMovingThroughPoints();
  Frames(2);
  EXPECT_EQ(Take(), (Steps{"0 StartMoving", "1 RouteEnded", "4 MovingStopped (starting)", "4 StartMoving",
                           "5 RouteEnded"}));
}

TEST_F(RouteFollowerTest, StoppingInTheMiddleOfALegLeavesTheHoldOnAndARestartWalksAFreshLeg) {
  Route({Point("A", 2, 1.0f)});
  Start();
  Frames(3);  // two frames into a two-second leg
  walker->StopMoving();
  EXPECT_TRUE(rig->Holding()) << "the hold is released only after a finished leg";
  const float stoppedAt = walker->GetTransform().Position().z;
  Frames(2);
  EXPECT_EQ(walker->GetTransform().Position().z, stoppedAt);

  Start();
  Frames(2);
  // At speed 1 the fractions 0, 0.125 and 0.25 of 2 units left the walker at 0.5, so the fresh leg
  // takes 1.5 seconds: six frames, from 6 to 12.
  EXPECT_FLOAT_EQ(walker->GetSmoothMovementTime(), 2.0f - stoppedAt) << "from where it stands to the same target";
  Take();
  Frames(12);
  EXPECT_THAT(Take(), ElementsAre("12 ReachingPoint A (starting)", "12 A's own (starting)", "14 RouteEnded"));
}

TEST_F(RouteFollowerTest, AWalkerOnItsNextPointArrivesInTheFrameItSetsOutAndStillTurns) {
  // Made without Point, so the point leaves no note of its own. With no distance to cover, the leg
  // takes no time.
  Route({testing_support::AddPathPoint(Engine(), "here", {0, 0, 0}, 1.0f, false, {1, 0, 0})});
  Start();
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("0 StartMoving", "1 ReachingPoint here (starting)"));
  EXPECT_EQ(walker->GetSmoothMovementTime(), 0.0f);
  Frames(4);
  EXPECT_GT(walker->GetTransform().Forward().x, 0.999f) << "the one-second turn towards the point's rotation";
  EXPECT_EQ(walker->GetTransform().Position(), glm::vec3(0.0f));
}

// Where the walker heads after a reversal, called at the end of the route or from its middle.
struct Reversal {
  const char* name;
  int framesBefore;      // of the forward run over A (z 1), B (z 2), C (z 3)
  const char* expected;  // the first point reached after the reversal
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name rather than as
// raw bytes.
void PrintTo(const Reversal& reversal, std::ostream* out) { *out << reversal.name; }

class RouteReversalTest : public RouteFollowerTest, public ::testing::WithParamInterface<Reversal> {};

TEST_P(RouteReversalTest, TheReversedRouteRunsFromItsFarEnd) {
  Route({Point("A", 1), Point("B", 2), Point("C", 3)});
  std::vector<MotionHandler::DirectionMovement> directions;
  walker->DirectionMovementHasChanged.Subscribe(
      [&](const MotionHandler::DirectionMovement& direction) { directions.push_back(direction); });
  Start();
  // After 20 frames the route has ended, with C reached in frame 13; after 4 frames A has been
  // reached and the leg to B, due in frame 5, has not begun.
  Frames(GetParam().framesBefore);
  Take();
  walker->MovingInOppositeDirection();
  EXPECT_THAT(directions, ElementsAre(MotionHandler::DirectionMovement::Backwards));
  ASSERT_GE(journal.size(), 2u);
  EXPECT_THAT(Take(), ElementsAre(HasSubstr("MovingStopped"), HasSubstr("StartMoving")));
  Frames(12);
  // Only the first arrival counts here; the notes of a point's own listener do not contain the
  // word searched for.
  const auto arrival = std::find_if(journal.begin(), journal.end(),
                                    [](const std::string& entry) { return entry.find("ReachingPoint") != std::string::npos; });
  ASSERT_NE(arrival, journal.end());
  EXPECT_THAT(*arrival, HasSubstr(std::string("ReachingPoint ") + GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Reversals, RouteReversalTest,
                         ::testing::Values(Reversal{"AtTheEndHeadsForTheSecondToLast", 20, "B"},
                                           Reversal{"AfterTheFirstPointHeadsForTheFormerLast", 4, "C"}),
                         [](const ::testing::TestParamInfo<Reversal>& info) { return info.param.name; });

TEST_F(RouteFollowerTest, APointWithoutSpeedStopsTheRunWithAnErrorInsteadOfHangingThere) {
  Route({Point("A", 1, 0.0f), Point("B", 2)});
  Start();
  // The run stops in frame 1 before a leg begins, so B is not tried either, although its speed is
  // valid.
  Frames(4);
  EXPECT_THAT(Take(), ElementsAre("0 StartMoving", "1 MovingStopped (starting)"));
  EXPECT_FALSE(walker->IsStarting);
  EXPECT_EQ(walker->GetTransform().Position(), glm::vec3(0.0f));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("path point 'A' has speed 0")));
}

TEST_F(RouteFollowerTest, DestroyedPointsAreDroppedUnvisited) {
  const engine::Ref<AIPathPoint> gone = Point("A", 1);
  const engine::Ref<AIPathPoint> during = Point("B", 2);
  Route({gone, during, Point("C", 3)});
  Engine().Destroy(gone->Owner());
  Step(1, kQuarter);
  Start();
  Frames(3);  // on the way to B
  Engine().Destroy(during->Owner());
  Frames(14);
  // Dropping A costs frame 1. The leg to B, 2 units in four frames, runs out although its point is
  // gone, and leaves the walker at 1.5 with no arrival reported. C is then 1.5 units away: three
  // frames, from 7 to 10.
  EXPECT_THAT(Take(), ElementsAre("0 StartMoving", "2 leg", "7 leg", "10 ReachingPoint C (starting)",
                                  "10 C's own (starting)", "12 RouteEnded"));
}

TEST_F(RouteFollowerTest, DeactivatingTheWalkerEndsTheRunSilentlyAndLeavesItStarted) {
  Route({Point("A", 1)});
  Start();
  Frames(2);
  walker->Owner().SetActive(false);
  // Coming back does not resume the run that going inactive ended.
  walker->Owner().SetActive(true);
  Frames(4);
  EXPECT_THAT(Take(), ElementsAre("0 StartMoving", "1 leg"));
  EXPECT_TRUE(walker->IsStarting);
}

}  // namespace
}  // namespace game
