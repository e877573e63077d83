/*
 * Raises real signals at this process to check StopSignals, which notes a request while it lives
 * and puts the earlier handlers back when it goes.
 */
#include "engine/backends/desktop/stop_signals.h"

#include <csignal>

#include <gtest/gtest.h>

namespace {

int heardBefore = 0;
void HeardBefore(int) { ++heardBefore; }

// A null new action makes sigaction report the handler without replacing it.
sighandler_t HandlerOf(int signal) {
  struct sigaction current{};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST(StopSignalsTest, ASignalIsNotedAndTheHandlersBeforeComeBack) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    heardBefore = 0;
    const sighandler_t previous = std::signal(signal, HeardBefore);
    {
      const engine::StopSignals stop;
      EXPECT_FALSE(stop.Requested());
      ASSERT_EQ(std::raise(signal), 0);
      EXPECT_TRUE(stop.Requested());
      // A second signal is no longer caught: a teardown that hangs can still be ended.
      EXPECT_EQ(HandlerOf(signal), SIG_DFL);
    }
    EXPECT_EQ(HandlerOf(signal), &HeardBefore);
    std::raise(signal);
    // One, not two: the signal noted by StopSignals was not passed on to this handler.
    EXPECT_EQ(heardBefore, 1);
    std::signal(signal, previous);

    const engine::StopSignals next;
    EXPECT_FALSE(next.Requested()) << "each run starts without a request";
  }
}

}  // namespace
