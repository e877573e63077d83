#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Generous bounds for a sanitised build on a busy machine; the game itself answers well within a second.
constexpr auto kBound = 5s;

class WindowedPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    environment_ = {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Arguments() const { return {"--settings", (folder_ / "settings.db").string()}; }

  fs::path folder_;
  Environment environment_;
};

TEST_F(WindowedPlayTest, WithoutADisplayTheGameSaysSoInOneLineAndExitsTwo) {
  Environment environment = environment_;
  environment.emplace_back("DISPLAY", std::nullopt);
  testing_support::ChildProcess game(RAILSHOT_BINARY, Arguments(), environment);
  ASSERT_TRUE(game.Started());
  const std::optional<int> status = game.WaitForExit(kBound);
  ASSERT_TRUE(status) << "still running: " << game.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << game.Output();
  EXPECT_EQ(WEXITSTATUS(*status), 2) << game.Output();
  const std::string& output = game.Output();
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
}

// A display server of its own, on a free display number it reports.
class VirtualDisplay {
 public:
  VirtualDisplay() : server_("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x720x24"}, {}) {
    // The number comes on a line of its own once the server listens; its other output is words.
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    std::size_t lineStart = 0;
    while (!display_ && server_.ReadSome(deadline)) {
      const std::string& output = server_.Output();
      for (std::size_t end; (end = output.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
        const std::string line = output.substr(lineStart, end - lineStart);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + line;
      }
    }
  }
  // Asked to end, so that it removes its lock files.
  ~VirtualDisplay() {
    server_.Signal(SIGTERM);
    server_.WaitForExit(kBound);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::optional<std::string>& Display() const { return display_; }

 private:
  testing_support::ChildProcess server_;
  std::optional<std::string> display_;
};

TEST_F(WindowedPlayTest, SigtermEndsAWindowedRunPromptlyAndInOrder) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb here";
  const VirtualDisplay display;
  ASSERT_TRUE(display.Display()) << "Xvfb reported no display";
  Environment environment = environment_;
  environment.emplace_back("DISPLAY", *display.Display());
  // The X and GL libraries keep allocations for the process's life, some in modules unloaded before the leak
  // check, where no suppression can name them; the in-process window tests keep the leak check meaningful.
  environment.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
  testing_support::ChildProcess game(RAILSHOT_BINARY, Arguments(), environment);
  ASSERT_TRUE(game.Started());
  // The window is up and the frames run once the renderer has drawn the start screen for a while.
  ASSERT_TRUE(game.WaitForOutput("graphics: ", 4 * kBound)) << game.Output();
  game.Signal(SIGTERM);
  const std::optional<int> status = game.WaitForExit(kBound);
  ASSERT_TRUE(status) << "still running " << kBound.count() << " s after SIGTERM: " << game.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself: " << game.Output();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << game.Output();
  EXPECT_EQ(game.Output().find("error"), std::string::npos) << game.Output();
}

}  // namespace
