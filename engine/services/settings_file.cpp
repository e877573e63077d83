#include "engine/services/settings_file.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {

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

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  return std::filesystem::path(path.native() + suffix);
}

}  // namespace

std::filesystem::path DefaultSettingsPath() {
  std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (base.empty()) {
    const std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  return base / "railshot" / "settings.db";
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
  const std::string stem = ".corrupt-" + UtcTimestamp();
  std::filesystem::path target = WithSuffix(file, stem);
  for (int counter = 2; std::filesystem::exists(target, error); ++counter) {
    target = WithSuffix(file, stem + "-" + std::to_string(counter));
  }
  if (error) return {};
  std::filesystem::rename(file, target, error);
  return error ? std::filesystem::path() : target;
}

}  // namespace engine
