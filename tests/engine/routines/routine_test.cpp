/*
 * Starts coroutines on a component or as free asynchronous methods, advances the simulated engine,
 * and checks in which frame and at which point of it they resume. Routine bodies and a probe
 * component write into one journal, so a single comparison shows both what ran and its order. A
 * body runs inside the starting call up to its first wait; later parts run during Step or
 * StepSeconds. A step is 1/60 s of real time.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routines/task.h"
#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class Host : public engine::Component {};

// Frame-order probe: notes each Update so routine resumptions can be placed relative to it.
class UpdateProbe : public engine::Component {
 public:
  explicit UpdateProbe(std::vector<std::string>& journal) : journal_(journal) {}
  bool recordPhysics = false;

 protected:
  void Update() override { journal_.push_back("update"); }
  void FixedUpdate() override {
    if (recordPhysics) journal_.push_back("fixed");
  }

 private:
  std::vector<std::string>& journal_;
};

class RoutineTest : public EngineTest {
 protected:
  // Members are built in declaration order, journal first, so the reference handed to the probe is
  // bound to a finished vector. The base class has the engine ready by then.
  RoutineTest()
      : host(*Engine().CreateObject("host").AddComponent<Host>()),
        probe(*Engine().CreateObject("probe").AddComponent<UpdateProbe>(journal)) {}
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  // Waits count times. Frames(2) writes "first step", "frame 1" and "frame 2", and ends in the
  // same resumption as its last line because no wait follows it.
  engine::Routine Frames(int count) {
    journal.push_back("first step");
    for (int i = 0; i < count; ++i) {
      co_await engine::NextFrame{};
      journal.push_back("frame " + std::to_string(i + 1));
    }
  }

  std::vector<std::string> journal;
  Host& host;
  UpdateProbe& probe;
};

using Steps = std::vector<std::string>;

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsAfterUpdate) {
  Step();  // the probe starts
  Take();
  const engine::RoutineHandle handle = host.StartRoutine(Frames(2));
  EXPECT_EQ(Take(), (Steps{"first step"}));
  EXPECT_TRUE(Engine().Scheduler().IsRunning(handle));
  Step();
  EXPECT_EQ(Take(), (Steps{"update", "frame 1"}));
  Step();
  EXPECT_EQ(Take(), (Steps{"update", "frame 2"}));
  EXPECT_FALSE(Engine().Scheduler().IsRunning(handle));
}

TEST_F(RoutineTest, WaitsResumeAtTheirPhaseOfTheFrame) {
  probe.recordPhysics = true;
  Step();
  Take();
  // The lambda stays a named local: its captures live in the closure object, not in the coroutine
  // frame, so the closure has to outlast the last resumption.
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitForEndOfFrame{};
    journal.push_back("end of frame");
    // This wait begins at the end of the frame at 2/60 s, after that frame's physics, so it is met
    // by the step at 0.04 s in the next frame, ahead of Update.
    co_await engine::WaitForPhysicsStep{};
    journal.push_back("after physics step");
  };
  host.StartRoutine(routine());
  Step();  // t = 2/60: the first physics step (0.02)
  EXPECT_EQ(Take(), (Steps{"fixed", "update", "end of frame"}));
  Step();  // t = 3/60: the second physics step (0.04)
  EXPECT_EQ(Take(), (Steps{"fixed", "after physics step", "update"}));
}

TEST_F(RoutineTest, SecondsOfGameTimeStretchWithTheTimeScaleAndRealTimeDoesNot) {
  double scaledAt = -1, realAt = -1;
  auto scaled = [&]() -> engine::Routine {
    co_await engine::WaitForSeconds(1.0f);
    scaledAt = Engine().Clock().realTime;
  };
  auto real = [&]() -> engine::Routine {
    co_await engine::WaitForSecondsRealtime(1.0f);
    realAt = Engine().Clock().realTime;
  };
  Engine().SetTimeScale(0.5f);
  host.StartRoutine(scaled());
  host.StartRoutine(real());
  StepSeconds(3.0);
  // At scale 0.5 one game second takes two real ones, so the pair ends near 1.0 and 2.0. The
  // tolerance of one and a half frames, 0.025 s, covers rounding up to a frame.
  EXPECT_NEAR(realAt, 1.0, 1.5 / 60);
  EXPECT_NEAR(scaledAt, 2.0, 1.5 / 60);
}

TEST_F(RoutineTest, ASharedWaitTimesEachWaiterFromWhenItBegins) {
  // Holds a duration, not a deadline: the waiter begun at 0.25 s ends at 0.75 s. Had the first
  // waiter's end been stored here, both would end at 0.5 s.
  const engine::WaitForSeconds shared(0.5f);
  std::vector<double> ends;
  auto waiter = [&]() -> engine::Routine {
    co_await shared;
    ends.push_back(Engine().Clock().gameTime);
  };
  host.StartRoutine(waiter());
  StepSeconds(0.25);
  host.StartRoutine(waiter());
  StepSeconds(1.0);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0], 0.5, 1.0 / 60);
  EXPECT_NEAR(ends[1], 0.75, 1.0 / 60);
}

TEST_F(RoutineTest, StoppingByHandleOrAllEndsRoutinesAndDisablingDoesNot) {
  const auto first = host.StartRoutine(Frames(100));
  const auto second = host.StartRoutine(Frames(100));
  host.StopRoutine(first);
  EXPECT_FALSE(Engine().Scheduler().IsRunning(first));
  host.SetEnabled(false);
  Step();
  EXPECT_TRUE(Engine().Scheduler().IsRunning(second)) << "a disabled component keeps its routines";
  host.StopAllRoutines();
  EXPECT_FALSE(Engine().Scheduler().IsRunning(second));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
  const auto onDeactivated = host.StartRoutine(Frames(100));
  host.Owner().SetActive(false);
  // Deactivation ends the routine at once, whereas the destroyed object below needs a step, since
  // destruction happens at the end of a frame.
  EXPECT_FALSE(Engine().Scheduler().IsRunning(onDeactivated));
  host.Owner().SetActive(true);
  const auto onDestroyed = host.StartRoutine(Frames(100));
  Engine().Destroy(host.Owner());
  Step();
  EXPECT_FALSE(Engine().Scheduler().IsRunning(onDestroyed));
  EXPECT_EQ(Engine().Scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAwaitAnother) {
  engine::RoutineHandle self;
  auto selfStopping = [&]() -> engine::Routine {
    // Lets StartRoutine return and assign self before the body uses it; ahead of this wait the
    // handle would still be unset.
    co_await engine::NextFrame{};
    host.StopRoutine(self);
    journal.push_back("still runs to its next wait");
    co_await engine::NextFrame{};
    journal.push_back("never");
  };
  self = host.StartRoutine(selfStopping());
  Step(3);
  EXPECT_EQ(Take(), (Steps{"update", "still runs to its next wait", "update", "update"}));

  auto outer = [&]() -> engine::Routine {
    co_await Frames(2);
    journal.push_back("outer resumes");
  };
  host.StartRoutine(outer());
  Step(2);
  // The awaited routine takes its first step inside StartRoutine, and its awaiter resumes in the
  // same frame in which it ends.
  EXPECT_EQ(Take(), (Steps{"first step", "update", "frame 1", "update", "frame 2", "outer resumes"}));
}

TEST_F(RoutineTest, StoppingAllOfAnOwnersRoutinesDoesNotResumeOneThatAwaitedAnother) {
  // Free two slots so that the awaited routine takes a lower slot than its awaiter and is ended first.
  const auto lower = host.StartRoutine(Frames(100));
  const auto higher = host.StartRoutine(Frames(100));
  host.StopRoutine(lower);
  // The order of the stops matters: the higher slot, freed last, has to go to outer, which starts
  // first, and the lower one to the routine it awaits.
  host.StopRoutine(higher);
  auto outer = [&]() -> engine::Routine {
    co_await Frames(100);
    journal.push_back("outer resumes");
  };
  host.StartRoutine(outer());
  Step();
  Take();
  host.StopAllRoutines();
  Step();
  // Had the end of the awaited routine counted as its completion, "outer resumes" would stand here
  // too.
  EXPECT_EQ(Take(), (Steps{"update"}));
  EXPECT_EQ(Engine().Scheduler().RunningCount(), 0u);
}

// Awaiters of one routine, as many as its slot has room for or more.
class RoutineAwaitersTest : public RoutineTest, public testing::WithParamInterface<int> {};

TEST_P(RoutineAwaitersTest, AllResumeInOrderAndTheFirstCanAwaitARoutineItStartsMeanwhile) {
  auto oneFrame = []() -> engine::Routine { co_await engine::NextFrame{}; };
  const engine::RoutineHandle awaited = host.StartRoutine(oneFrame());
  std::vector<std::string> resumed;
  auto awaiter = [&](int index) -> engine::AsyncVoid {
    co_await engine::WaitForRoutine{awaited};
    resumed.push_back("awaiter " + std::to_string(index));
    if (index != 0) co_return;
    // Started while the others still wait to resume.
    const engine::RoutineHandle next = host.StartRoutine(oneFrame());
    co_await engine::WaitForRoutine{next};
    resumed.push_back("awaiter 0 after the next routine");
  };
  std::vector<std::string> expected;
  for (int i = 0; i < GetParam(); ++i) {
    awaiter(i);
    expected.push_back("awaiter " + std::to_string(i));
  }
  // With three awaiters this frame resumes 0, 1 and 2. Awaiter 0 starts its own routine before 1
  // resumes, and that one needs another frame, so its line comes in the second step.
  Step();
  EXPECT_EQ(resumed, expected);
  Step();
  expected.push_back("awaiter 0 after the next routine");
  EXPECT_EQ(resumed, expected);
  EXPECT_EQ(Engine().Scheduler().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, RoutineAwaitersTest, testing::Values(1, 2, 3, 5),
                         [](const testing::TestParamInfo<int>& info) {
                           // GoogleTest wants unique names of letters and digits, hence
                           // "3Awaiters".
                           return std::to_string(info.param) + "Awaiters";
                         });

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
  int checks = 0;
  bool open = false;
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitUntil([&] {
      ++checks;
      return open;
    });
    journal.push_back("opened");
  };
  host.StartRoutine(routine());
  // Starting does not evaluate the condition; the three frames that follow do so once each, and
  // the fourth finds it open.
  EXPECT_EQ(checks, 0);
  Step(3);
  EXPECT_EQ(checks, 3);
  open = true;
  Step();
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(journal.back(), "opened");
}

engine::Task<int> AddLater(int a, int b) {
  co_await engine::WaitForSeconds(0.1f);
  co_return a + b;
}

engine::Task<> Fails() {
  // Past this wait the exception leaves a resumed coroutine rather than the call that made the
  // task, so the task has to carry it.
  co_await engine::NextFrame{};
  throw std::runtime_error("task failed");
}

TEST_F(RoutineTest, TasksResumeAwaitersAndCarryFaults) {
  int sum = 0;
  std::string fault;
  auto caller = [&]() -> engine::AsyncVoid {
    sum = co_await AddLater(2, 3);
    try {
      co_await Fails();
    } catch (const std::runtime_error& e) {
      fault = e.what();
    }
  };
  caller();
  EXPECT_EQ(sum, 0) << "an asynchronous method returns at its first wait";
  StepSeconds(0.5);
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(fault, "task failed");
}

TEST_F(RoutineTest, AnUnobservedTaskFaultIsLogged) {
  engine::LogCapture capture;
  { auto dropped = Fails(); }
  // The handle is gone before the task throws, so nobody is left to observe the fault.
  Step(2);
  ASSERT_EQ(capture.Entries(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Entries()[0].message.find("task failed"), std::string::npos);
}

TEST_F(RoutineTest, RoutinesAwaitedByAsynchronousMethodsOutliveTheirComponent) {
  bool resumed = false;
  auto method = [&]() -> engine::AsyncVoid {
    co_await Frames(3);
    resumed = true;
  };
  method();
  Engine().Destroy(host.Owner());
  Step(4);
  EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, WorkerJobsResumeTheirAwaiterOnTheMainThreadAfterASimulatedSleep) {
  const auto mainThread = std::this_thread::get_id();
  // A default id matches no running thread, so the later comparison fails if the method did not
  // resume.
  std::thread::id resumedOn;
  double resumedAt = -1;
  auto method = [&]() -> engine::Task<> {
    std::function<void()> sleep = [&] { Engine().Workers().SleepRealtime(1.0); };
    co_await Engine().Workers().Run(std::move(sleep));
    resumedOn = std::this_thread::get_id();
    resumedAt = Engine().Clock().realTime;
  };
  auto task = method();
  StepSeconds(0.9);
  EXPECT_FALSE(task.IsDone());
  StepSeconds(0.2);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(resumedOn, mainThread);
  EXPECT_NEAR(resumedAt, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, ASimulatedSleepCountsFromWhenItsJobWasStartedHoweverLateAWorkerTakesIt) {
  double resumedAt = -1;
  auto method = [&]() -> engine::Task<> {
    // However long a busy machine's worker takes to pick the job up, the frames wait for it to fall asleep, so its
    // simulated second counts from the frame that started it.
    std::function<void()> sleep = [&] { Engine().Workers().SleepRealtime(1.005); };
    co_await Engine().Workers().Run(std::move(sleep));
    resumedAt = Engine().Clock().realTime;
  };
  StepSeconds(0.5);
  auto task = method();
  while (!task.IsDone()) Step();
  // The job ends at 1.505 s, or 90.3 frames, so frame 91 resumes the method. A sleep of exactly 1
  // s would end right on frame 90, where rounding could decide.
  EXPECT_NEAR(resumedAt, 91.0 / 60.0, 1e-4) << "the first frame past 0.5 + 1.005 s";
}

TEST_F(RoutineTest, AFailingWorkerJobFaultsItsAwaiter) {
  auto method = [&]() -> engine::Task<> {
    std::function<void()> fail = [] { throw std::runtime_error("job failed"); };
    co_await Engine().Workers().Run(std::move(fail));
  };
  auto task = method();
  Step();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

}  // namespace
