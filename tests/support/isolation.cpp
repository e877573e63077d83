#include <gtest/gtest.h>

#include "engine/services/random.h"
#include "engine/services/settings_store.h"

namespace {

// Process-wide services start every test afresh: an empty in-memory settings store and the default seed.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::SettingsStore::SetCurrent(nullptr);
    engine::Random::Global().Seed(engine::Random::kDefaultSeed);
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return true;
}();

}  // namespace
