/*
 * Checks how the default settings path follows the environment and how a damaged settings file is
 * renamed out of the way. The path cases change real process variables through a guard that puts
 * them back, so the cases do not affect each other or later tests. The rename cases work on real
 * files in a temporary folder and compare names and bytes afterwards.
 */
#include "engine/services/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) a variable and restores it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string before Apply runs, because setenv or unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultSettingsPathTest, FollowsTheXdgRules) {
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME. When HOME is empty
  // or unset too, the result is an empty path, not a relative one.
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/data/xdg", "/home/ann", "/data/xdg/railshot/settings.db"},
      {"XDG_DATA_HOME empty", "", "/home/ann", "/home/ann/.local/share/railshot/settings.db"},
      {"XDG_DATA_HOME relative", "relative/data", "/home/ann", "/home/ann/.local/share/railshot/settings.db"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/ann", "/home/ann/.local/share/railshot/settings.db"},
      {"nothing usable", std::nullopt, "", fs::path()},
      {"nothing set", std::nullopt, std::nullopt, fs::path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both guards end with the loop body, so each case starts from the real environment.
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(DefaultSettingsPath(), c.expected);
  }
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t time = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&time, &utc);
  // The stamp takes 16 characters, eight for the date, T, six for the time and Z, so 32 bytes
  // leave room for the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

TEST(MoveAsideTest, TakesTheNextFreeNameAndKeepsOthers) {
  std::string pattern = (fs::path(::testing::TempDir()) / "railshot-move-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer, and
  // the result is read back from pattern.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path file = dir / "settings.db";
  // The temporary stream is closed at the semicolon, so the bytes are in the file before it is
  // moved.
  std::ofstream(file) << "broken";
  // Occupy the names of the next few seconds, so the counter is needed
  // whichever second the move happens in.
  std::vector<std::string> taken;
  const auto now = std::chrono::system_clock::now();
  for (int second = 0; second < 10; ++second) {
    taken.push_back(file.string() + ".corrupt-" + UtcStamp(now + std::chrono::seconds(second)));
    std::ofstream(taken.back()) << "taken";
  }

  std::error_code error;
  const fs::path moved = MoveAside(file, error);

  EXPECT_FALSE(error) << error.message();
  // Cutting the last two characters, "-2", must leave one of the occupied names:
  // settings.db.corrupt-STAMP-2 becomes settings.db.corrupt-STAMP. This ties the counter to a name
  // that was really taken, without knowing which second was used.
  EXPECT_THAT(taken, ::testing::Contains(moved.string().substr(0, moved.string().size() - 2)));
  EXPECT_THAT(moved.string(), ::testing::EndsWith("-2"));
  EXPECT_EQ(ReadBytes(moved), "broken");
  EXPECT_FALSE(fs::exists(file));
  for (const std::string& name : taken) EXPECT_EQ(ReadBytes(name), "taken");
  fs::remove_all(dir);
}

TEST(MoveAsideTest, ReportsAMissingFile) {
  std::error_code error;
  EXPECT_EQ(MoveAside(fs::path(::testing::TempDir()) / "railshot-no-such-file.db", error), fs::path());
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace engine
