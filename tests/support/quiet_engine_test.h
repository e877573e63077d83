#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "support/engine_fixture.h"

namespace testing_support {

// An engine test that keeps the log quiet and fails on every error line it did not take, so that a fault the
// engine reports and carries on from (a failed start-up, a throwing listener) cannot pass unseen.
class QuietEngineTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
  }

  // The messages of the error lines logged since the last call.
  std::vector<std::string> TakeErrors() {
    std::vector<std::string> errors;
    const std::vector<engine::LogEntry>& entries = log_.Entries();
    for (; taken_ < entries.size(); ++taken_) {
      if (entries[taken_].level == engine::LogLevel::Error) errors.push_back(entries[taken_].message);
    }
    return errors;
  }

 private:
  engine::LogCapture log_;
  std::size_t taken_ = 0;
};

}  // namespace testing_support
