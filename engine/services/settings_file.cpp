/*
 * Works out where the settings file belongs, whether it can be written, and how to rename it out
 * of the way. The functions keep no state between calls. Failure is an empty path, except in
 * WriteRefusal, where an empty string means no objection.
 */
#include "engine/services/settings_file.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {

// Unset, empty and relative values all give an empty path.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::string UtcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return text.data();
}

// Root passes access() even where no write bit is set, so the mode bits are tested first. A path
// whose status cannot be read counts as not writable.
bool Writable(const std::filesystem::path& path, int accessMode) {
  constexpr auto kAnyWrite =
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write;
  std::error_code error;
  const std::filesystem::perms perms = std::filesystem::status(path, error).permissions();
  if (error || (perms & kAnyWrite) == std::filesystem::perms::none) return false;
  return ::access(path.c_str(), accessMode) == 0;
}

// Appends to the whole name, so settings.db keeps its extension in front of the suffix.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  return std::filesystem::path(path.native() + suffix);
}

}  // namespace

// With only HOME=/home/u set, this gives /home/u/.local/share/railshot/settings.db.
std::filesystem::path DefaultSettingsPath() {
  std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (base.empty()) {
    const std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  return base / "railshot" / "settings.db";
}

std::string WriteRefusal(const std::filesystem::path& file) {
  // A bare file name has no parent path and lies in the current folder.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // SQLite writes its journal beside the file.
  if (!Writable(folder, W_OK | X_OK)) return "its folder is read-only";
  std::error_code error;
  // A file that does not exist yet is no obstacle, since the folder has passed.
  if (std::filesystem::exists(file, error) && !Writable(file, W_OK)) return "the file is read-only";
  return {};
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
  const std::string stem = ".corrupt-" + UtcTimestamp();
  std::filesystem::path target = WithSuffix(file, stem);
  // rename would silently replace an existing target, so a second move within the same second gets
  // the ending -2, the next -3. On an error exists returns false, which ends the loop and leaves
  // the error for the check below.
  for (int counter = 2; std::filesystem::exists(target, error); ++counter) {
    target = WithSuffix(file, stem + "-" + std::to_string(counter));
  }
  if (error) return {};
  std::filesystem::rename(file, target, error);
  return error ? std::filesystem::path() : target;
}

}  // namespace engine
