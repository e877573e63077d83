#pragma once

#include <string>

#include "game/loading/scenes_in_build.h"

namespace game {

// The game's operations on the persistent integer settings store (keys "Sound", "Vibration", "Level",
// "TotalCompletedLevels", "Autosight"). Main thread only.
class ConfigurationManagementSettings {
 public:
  // -1, with an error line, when the key is absent.
  static int GetParameter(const std::string& key);
  // Logs an information line when the key is new.
  static void SetParameter(const std::string& key, int value);
  // 0 becomes 1, anything else 0; an absent key is created first.
  static void ToggleParameter(const std::string& key);
  // Loader when "Level" is absent; nothing is logged.
  static ScenesInBuild GetLevel();
  // Writes "Level" without the existence test and without a log line.
  static void SetLevel(int value);
  // Writes the default of every key that is absent; existing values stay.
  static void ParameterInitialization();
};

}  // namespace game
