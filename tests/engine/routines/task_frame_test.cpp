/*
 * Watches the recycler's counters while coroutine tasks complete, fail, stay suspended or lose
 * their awaiter, to show that frames and shared task state come back. A test reads BlocksInUse
 * first, plays frames until the tasks are over, and expects the same number again; HeapBlocksTaken
 * tells reuse from fresh memory. Task handles hold shared state, so they must be dropped before
 * the final reading. Fault tests also follow an exception to its awaiters or, unobserved, to the
 * log.
 */
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routines/frame_recycler.h"
#include "engine/routines/task.h"
#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::FrameRecycler;
using testing_support::EngineTest;

engine::Routine OneFrame() { co_await engine::NextFrame{}; }

// A task whose frame holds `Bytes` of locals across its waits: a routine and a time wait, as an attack does.
template <std::size_t Bytes>
engine::Task<int> Attack() {
  // Written before the waits and read after them, so the array has to live in the frame and Bytes
  // drives the frame's size.
  std::array<unsigned char, Bytes> locals{};
  locals[Bytes - 1] = 7;
  co_await OneFrame();
  co_await engine::WaitForSeconds(0.05f);
  co_return locals[Bytes - 1];
}

struct FrameSize {
  std::string name;
  engine::Task<int> (*start)();
  bool recycled;  // whether its frame fits the recycler's largest class
};

class TaskFrameSizes : public EngineTest, public ::testing::WithParamInterface<FrameSize> {
 protected:
  // Starts the task from an asynchronous method that awaits it, and plays until both have ended.
  int RunOnce() {
    int result = 0;
    // Captures nothing: the task handle is copied into the coroutine frame, and the reference
    // stays valid because RunOnce plays to the end before result goes out of scope.
    auto caller = [](engine::Task<int> task, int& into) -> engine::AsyncVoid { into = co_await task; };
    engine::Task<int> task = GetParam().start();
    caller(task, result);
    EXPECT_GT(FrameRecycler::BlocksInUse(), inUseBefore) << "a suspended task holds its frame";
    StepSeconds(0.2);
    EXPECT_TRUE(task.IsDone());
    return result;
  }
  // Read after the base class has made the engine, so blocks the engine itself holds are part of
  // the baseline.
  std::size_t inUseBefore = FrameRecycler::BlocksInUse();
};

TEST_P(TaskFrameSizes, ACompletedTaskReturnsItsFrameAndTheNextOneReusesIt) {
  EXPECT_EQ(RunOnce(), 7);
  EXPECT_EQ(FrameRecycler::BlocksInUse(), inUseBefore);
  // Read after the first run, which leaves its blocks for reuse. The second run of Attack<6000>
  // then takes one block for its own frame, while the smaller frames and the task state are
  // recycled.
  const std::size_t heapBefore = FrameRecycler::HeapBlocksTaken();
  EXPECT_EQ(RunOnce(), 7);
  EXPECT_EQ(FrameRecycler::BlocksInUse(), inUseBefore);
  if (!FrameRecycler::Recycles()) return;  // AddressSanitizer builds hand out fresh memory every time
  const std::size_t taken = FrameRecycler::HeapBlocksTaken() - heapBefore;
  if (GetParam().recycled) {
    EXPECT_EQ(taken, 0u) << "the second run reuses the first one's frames and task state";
  } else {
    EXPECT_EQ(taken, 1u) << "only the oversized frame comes from the heap again";
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, TaskFrameSizes,
                         ::testing::Values(FrameSize{"Small", &Attack<8>, true}, FrameSize{"Medium", &Attack<900>, true},
                                           FrameSize{"Large", &Attack<3000>, true},
                                           FrameSize{"BeyondTheLargestClass", &Attack<6000>, false}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) { return info.param.name; });

class TaskFrameTest : public EngineTest {};

TEST_F(TaskFrameTest, TasksOfDifferentSizesInFlightTogetherCompleteAndReuseTheirFrames) {
  const std::size_t inUseBefore = FrameRecycler::BlocksInUse();
  const auto runBoth = [&] {
    engine::Task<int> small = Attack<8>();
    engine::Task<int> large = Attack<2000>();
    StepSeconds(0.2);
    EXPECT_EQ(small.Result() + large.Result(), 14);
  };
  runBoth();
  const std::size_t heapBefore = FrameRecycler::HeapBlocksTaken();
  runBoth();
  EXPECT_EQ(FrameRecycler::BlocksInUse(), inUseBefore);
  if (FrameRecycler::Recycles()) {
    EXPECT_EQ(FrameRecycler::HeapBlocksTaken(), heapBefore) << "each size reuses a frame of its own class";
  }
}

engine::Task<> Forever() { co_await engine::WaitUntil([] { return false; }); }

TEST_F(TaskFrameTest, TasksStillSuspendedWhenTheEngineEndsReturnTheirFrames) {
  // The first baseline is taken with no engine, because the last check is made after the engine
  // has ended as well.
  engine_.reset();
  const std::size_t inUseBefore = FrameRecycler::BlocksInUse();
  engine_ = std::make_unique<engine::Engine>();
  bool resumed = false;
  const std::size_t withEngine = FrameRecycler::BlocksInUse();
  engine::Task<> task = Forever();
  EXPECT_EQ(FrameRecycler::BlocksInUse(), withEngine + 2) << "the task's frame and the state it shares";
  auto awaiter = [](engine::Task<> awaited, bool& flag) -> engine::AsyncVoid {
    co_await awaited;
    flag = true;
  };
  awaiter(task, resumed);
  EXPECT_EQ(FrameRecycler::BlocksInUse(), withEngine + 3) << "the awaiting method's frame";
  Step();
  engine_.reset();
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(task.IsDone());
  // The handle still holds the state shared with the task; the count returns to the baseline once
  // it goes.
  task = {};
  EXPECT_EQ(FrameRecycler::BlocksInUse(), inUseBefore);
}

class Host : public engine::Component {};

TEST_F(TaskFrameTest, ATaskOutlivesTheRoutineAwaitingItWhenThatRoutinesOwnerIsDestroyed) {
  Host& host = *Engine().CreateObject("host").AddComponent<Host>();
  Step();
  const std::size_t inUseBefore = FrameRecycler::BlocksInUse();
  bool resumed = false;
  engine::Task<int> task = Attack<64>();
  auto waiting = [](engine::Task<int> awaited, bool& flag) -> engine::Routine {
    co_await awaited;
    flag = true;
  };
  host.StartRoutine(waiting(task, resumed));
  // The routine ends with its owner in the first frame, while the task still has its 0.05 s wait
  // ahead and completes without it. After the step host refers to a destroyed component.
  Engine().Destroy(host.Owner());
  StepSeconds(0.2);
  EXPECT_FALSE(resumed) << "the stopped routine is not resumed";
  EXPECT_EQ(task.Result(), 7);
  task = {};
  EXPECT_EQ(FrameRecycler::BlocksInUse(), inUseBefore);
}

engine::Task<int> FailsAfterAFrame() {
  co_await engine::NextFrame{};
  throw std::runtime_error("attack failed");
}

TEST_F(TaskFrameTest, EveryAwaiterOfAFaultedTaskGetsTheFaultInTheOrderItAwaited) {
  std::vector<std::string> heard;
  auto awaiter = [](engine::Task<int> awaited, std::vector<std::string>& into, std::string name) -> engine::AsyncVoid {
    try {
      co_await awaited;
    } catch (const std::runtime_error& e) {
      into.push_back(name + ": " + e.what());
    }
  };
  // Outlives the block below, so a fault logged when the task handle goes would be caught too.
  engine::LogCapture capture;
  {
    engine::Task<int> task = FailsAfterAFrame();
    for (const char* name : {"first", "second", "third"}) awaiter(task, heard, name);
    Step();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"first: attack failed", "second: attack failed", "third: attack failed"}));
  EXPECT_TRUE(capture.Entries(engine::LogLevel::Error).empty()) << "an observed fault is not logged";
}

TEST_F(TaskFrameTest, AnUnobservedFaultIsLoggedOnceAndItsFramesAreReturned) {
  const std::size_t inUseBefore = FrameRecycler::BlocksInUse();
  engine::LogCapture capture;
  // The caller keeps nothing of this method, so its exception has only the log to go to. Started
  // first, it is also logged first.
  auto fireAndForget = []() -> engine::AsyncVoid {
    co_await engine::NextFrame{};
    throw std::runtime_error("method failed");
  };
  fireAndForget();
  { auto dropped = FailsAfterAFrame(); }
  Step(2);
  const auto errors = capture.Entries(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].message.find("method failed"), std::string::npos);
  EXPECT_NE(errors[1].message.find("attack failed"), std::string::npos);
  EXPECT_EQ(FrameRecycler::BlocksInUse(), inUseBefore);
}

}  // namespace
