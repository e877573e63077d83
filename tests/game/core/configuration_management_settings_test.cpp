/*
 * Checks integer settings kept under string keys in the current settings store, together with the
 * log lines each access produces. The class under test is used through static calls, so the store
 * is the only state carried between them. Each test counts on the keys it has not written being
 * absent at its start. A log capture is opened before the calls under test and its entries are
 * compared afterwards.
 */
#include "game/core/configuration_management_settings.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Settings = ConfigurationManagementSettings;

engine::LogEntry InfoLine(std::string message) { return {engine::LogLevel::Info, std::move(message), {}}; }
engine::LogEntry ErrorLine(std::string message) { return {engine::LogLevel::Error, std::move(message), {}}; }

// Asks for the current store at every call and keeps no reference to it.
engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

struct ToggleCase {
  // Empty means the key does not exist before the toggle, which differs from a stored 0: both end
  // at 1, but only the absent key logs its creation.
  std::optional<int> stored;
  int expected;
  bool logsCreation;
};

// PrintToStringParamName makes this text the test's name, where a minus sign is not allowed: -1
// gives "StoredMinus1" and 5 gives "Stored5".
void PrintTo(const ToggleCase& c, std::ostream* out) {
  if (!c.stored) {
    *out << "Absent";
  } else {
    *out << "Stored" << (*c.stored < 0 ? "Minus" : "") << std::abs(*c.stored);
  }
}

class ToggleParameterTest : public ::testing::TestWithParam<ToggleCase> {};

// The toggle is no bit flip: any value but 0, such as 5 or -1, turns into 0.
TEST_P(ToggleParameterTest, StoresOneForZeroAndZeroForAnythingElse) {
  const ToggleCase& c = GetParam();
  // Written before the capture opens, so the log holds only what the toggle itself adds.
  if (c.stored) Store().SetInt("Vibration", *c.stored);
  engine::LogCapture log;

  Settings::ToggleParameter("Vibration");

  EXPECT_EQ(Store().GetInt("Vibration"), c.expected);
  if (c.logsCreation) {
    EXPECT_THAT(log.Entries(), ElementsAre(InfoLine("New parameter was created in memory:Vibration")));
  } else {
    EXPECT_THAT(log.Entries(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ToggleParameterTest,
                         ::testing::Values(ToggleCase{std::nullopt, 1, true}, ToggleCase{0, 1, false},
                                           ToggleCase{1, 0, false}, ToggleCase{5, 0, false}, ToggleCase{-1, 0, false}),
                         ::testing::PrintToStringParamName());

// Reading twice shows that a read does not create the key: the second one reports the same error
// again.
TEST(ConfigurationManagementSettingsTest, AnAbsentKeyReadsMinusOneWithAnErrorEachTimeAndStaysAbsent) {
  engine::LogCapture log;

  EXPECT_EQ(Settings::GetParameter("Sound"), -1);
  EXPECT_EQ(Settings::GetParameter("Sound"), -1);

  EXPECT_FALSE(Store().HasKey("Sound"));
  EXPECT_THAT(log.Entries(),
              ElementsAre(ErrorLine("Key 'Sound' was not found"), ErrorLine("Key 'Sound' was not found")));
}

// The first write creates the key, even though its value is 0, and so logs; the second finds it
// and stays silent.
TEST(ConfigurationManagementSettingsTest, SetParameterLogsOnlyWhenItCreatesTheKey) {
  engine::LogCapture log;

  Settings::SetParameter("Autosight", 0);
  Settings::SetParameter("Autosight", 1);

  EXPECT_EQ(Settings::GetParameter("Autosight"), 1);
  EXPECT_THAT(log.Entries(), ElementsAre(InfoLine("New parameter was created in memory:Autosight")));
}

TEST(ConfigurationManagementSettingsTest, LevelIsReadAndWrittenWithoutLogLines) {
  engine::LogCapture log;

  // Unlike GetParameter, an absent level gives a usable value, Loader, and logs no error.
  EXPECT_EQ(Settings::GetLevel(), ScenesInBuild::Loader);
  Settings::SetLevel(7);

  // The stored number is the enum's value, not the level's own number: 7 is Level6.
  EXPECT_EQ(Settings::GetLevel(), ScenesInBuild::Level6);
  EXPECT_EQ(Store().GetInt("Level"), 7);
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST(ConfigurationManagementSettingsTest, InitializationWritesTheDefaultsOnceInOrder) {
  engine::LogCapture log;

  Settings::ParameterInitialization();

  EXPECT_THAT(log.Entries(), ElementsAre(InfoLine("New parameter was created in memory:Sound"),
                                         InfoLine("New parameter was created in memory:Vibration"),
                                         InfoLine("New parameter was created in memory:Level"),
                                         InfoLine("New parameter was created in memory:TotalCompletedLevels"),
                                         InfoLine("New parameter was created in memory:Autosight")));
  EXPECT_EQ(Store().GetInt("Sound"), 0);
  EXPECT_EQ(Store().GetInt("Vibration"), 1);
  EXPECT_EQ(Store().GetInt("Level"), 2);
  EXPECT_EQ(Store().GetInt("TotalCompletedLevels"), 1);
  EXPECT_EQ(Store().GetInt("Autosight"), 1);

  // Moves the setting away from its default of 1, so a second initialization that overwrote it
  // would show.
  Settings::SetParameter("Vibration", 0);
  const std::size_t linesBefore = log.Entries().size();
  Settings::ParameterInitialization();
  EXPECT_EQ(log.Entries().size(), linesBefore);
  EXPECT_EQ(Store().GetInt("Vibration"), 0);
}

TEST(ConfigurationManagementSettingsTest, InitializationKeepsAStoredLevel) {
  Store().SetInt("Level", 7);
  engine::LogCapture log;

  Settings::ParameterInitialization();

  EXPECT_EQ(Settings::GetLevel(), ScenesInBuild::Level6);
  // Five keys have defaults and Level already exists, which leaves four to create.
  EXPECT_EQ(log.Entries().size(), 4u);
}

}  // namespace
}  // namespace game
