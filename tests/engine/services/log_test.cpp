/*
 * Checks where a log entry goes: to standard error as one line, into a scoped capture, or to
 * registered listeners. A live LogCapture keeps entries off standard error but still lets
 * listeners hear them. Captures nest, and an inner one doesn't hide its entries from the outer
 * one. The log is reached through static calls, so each test removes its listeners and lets its
 * captures end before it returns.
 */
#include "engine/services/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LogTest, WritesOneLinePerEntryToStandardError) {
  testing::internal::CaptureStderr();
  Log::Info("New parameter was created in memory:Sound");
  Log::Error("This instance was not given", "Enemy (3)");
  // An empty context prints no brackets, the same as leaving the argument out.
  Log::Info("plain", "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "info: New parameter was created in memory:Sound\n"
            "error: This instance was not given [Enemy (3)]\n"
            "info: plain\n");
}

TEST(LogTest, CaptureRecordsEntriesAndSilencesStandardError) {
  testing::internal::CaptureStderr();
  std::vector<LogEntry> outer;
  {
    LogCapture capture;
    Log::Info("first");
    {
      LogCapture inner;
      Log::Error("Key 'Level' was not found", "GuiController");
      EXPECT_THAT(inner.Entries(),
                  ElementsAre(LogEntry{LogLevel::Error, "Key 'Level' was not found", "GuiController"}));
    }
    Log::Info("after the inner capture");
    // The entry logged during the inner capture is here too; the level argument filters out the
    // two info entries.
    EXPECT_THAT(capture.Entries(LogLevel::Error),
                ElementsAre(LogEntry{LogLevel::Error, "Key 'Level' was not found", "GuiController"}));
    // Copied out because the capture ends with this block, while the full list is compared after
    // it.
    outer = capture.Entries();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(outer, ElementsAre(LogEntry{LogLevel::Info, "first", ""},
                                 LogEntry{LogLevel::Error, "Key 'Level' was not found", "GuiController"},
                                 LogEntry{LogLevel::Info, "after the inner capture", ""}));

  testing::internal::CaptureStderr();
  Log::Info("audible again");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: audible again\n");
}

TEST(LogTest, ListenersReceiveEntriesUntilRemoved) {
  // Keeps the test's entries off standard error.
  LogCapture quiet;
  std::vector<std::string> received;
  const Log::ListenerId first =
      Log::AddListener([&](const LogEntry& entry) { received.push_back("1:" + entry.message); });
  const Log::ListenerId second =
      Log::AddListener([&](const LogEntry& entry) { received.push_back("2:" + entry.message); });
  Log::Info("a");
  Log::RemoveListener(first);
  Log::Error("b");
  Log::RemoveListener(second);
  Log::Info("c");
  EXPECT_THAT(received, ElementsAre("1:a", "2:a", "2:b"));
}

TEST(LogTest, ListenerMayRemoveItselfWhileCalled) {
  LogCapture quiet;
  int calls = 0;
  // Declared before the listener because the lambda captures it by reference; the real id is
  // assigned before the first entry calls it.
  Log::ListenerId id = 0;
  id = Log::AddListener([&](const LogEntry&) {
    ++calls;
    // The listener list changes while it is being called. This is the lambda's last statement, so
    // it touches no captured variable after its own removal.
    Log::RemoveListener(id);
  });
  Log::Info("once");
  Log::Info("twice");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
