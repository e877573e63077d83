/*
 * Reads and writes integer settings in the engine's current settings store and holds no state of
 * its own. Existence is tested with HasKey before a read or write wherever an absent key needs a
 * log line, a default or a first value. The level accessors skip that test and go straight to the
 * store.
 */
#include "game/core/configuration_management_settings.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace game {
namespace {

constexpr std::string_view kLevelKey = "Level";

// In the order they are initialised.
constexpr std::array<std::pair<std::string_view, int>, 5> kDefaults{{
    {"Sound", 0},
    {"Vibration", 1},
    {kLevelKey, 2},
    {"TotalCompletedLevels", 1},
    {"Autosight", 1},
}};

engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

}  // namespace

int ConfigurationManagementSettings::GetParameter(const std::string& key) {
  if (Store().HasKey(key)) return Store().GetInt(key);
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "'" + string.
  std::string message = "Key '";
  message += key;
  message += "' was not found";
  engine::Log::Error(message);
  return -1;
}

void ConfigurationManagementSettings::SetParameter(const std::string& key, int value) {
  // Tested before the write, since afterwards the key would exist and the line would not be
  // logged.
  if (!Store().HasKey(key)) engine::Log::Info("New parameter was created in memory:" + key);
  Store().SetInt(key, value);
}

void ConfigurationManagementSettings::ToggleParameter(const std::string& key) {
  // Creating the key as 0 spares GetParameter its error and -1. An absent key therefore ends as 1,
  // and a stored 5 becomes 0.
  if (!Store().HasKey(key)) SetParameter(key, 0);
  SetParameter(key, GetParameter(key) == 0 ? 1 : 0);
}

ScenesInBuild ConfigurationManagementSettings::GetLevel() {
  return static_cast<ScenesInBuild>(Store().GetInt(kLevelKey));
}

void ConfigurationManagementSettings::SetLevel(int value) { Store().SetInt(kLevelKey, value); }

void ConfigurationManagementSettings::ParameterInitialization() {
  for (const auto& [key, value] : kDefaults) {
    // A second run changes nothing. On an empty store this writes five keys, "Level" as 2 among
    // them.
    if (!Store().HasKey(key)) SetParameter(std::string(key), value);
  }
}

}  // namespace game
