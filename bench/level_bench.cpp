#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/game_run.h"
#include "bench/allocation_counter.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"

namespace {

namespace fs = std::filesystem;

// Frames measured per run: the second leg of level 1's route, to its shooting position, lasts about 2.4 s.
constexpr int kMeasuredFrames = 120;

// A headless run of the real game in level 1: its loader, interface, character, route and camera.
class LevelOneRun {
 public:
  LevelOneRun() : folder_(fs::temp_directory_path() / ("railshot-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "script.txt") << "2 down 960 540\n2.1 up\n";
    commandLine_.headless = true;
    commandLine_.scene = 2;
    commandLine_.script = (folder_ / "script.txt").string();
    commandLine_.settings = (folder_ / "settings.db").string();
    run_ = std::make_unique<app::GameRun>(commandLine_);
    if (run_->SetUp() != 0) throw std::runtime_error("the level could not be set up");
  }
  ~LevelOneRun() {
    run_.reset();
    fs::remove_all(folder_);
  }

  // Plays frames until the game clock reaches `seconds`.
  void PlayUntil(double seconds) {
    while (Engine().Clock().gameTime < seconds) Frame();
  }
  void Frame() {
    run_->BeforeFrame(Engine().Clock().realTime + app::kFixedFrame);
    Engine().Step(app::kFixedFrame);
    run_->AfterFrame();
  }
  engine::Engine& Engine() { return run_->Engine(); }

 private:
  engine::LogCapture quiet_;
  fs::path folder_;
  app::CommandLine commandLine_;
  std::unique_ptr<app::GameRun> run_;
};

// One frame of level 1 while the character walks its route: the route follower, the aiming rig's easing tween,
// the walking shake of the camera noise, the hands' animator and the interface, as the game plays them.
void BM_LevelOneWalkingFrame(benchmark::State& state) {
  LevelOneRun level;
  // The touch at 2 s started the round; past the first point the engine's lists have grown to what a walk needs.
  level.PlayUntil(3.8);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) level.Frame();
  const auto character = game::CharacterController::Instance();
  if (!character || !character->ModuleForMovingThroughSpecifiedPoints->IsStarting) {
    state.SkipWithError("the character was not walking: the figure would not be of a walking frame");
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelOneWalkingFrame)->Iterations(kMeasuredFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
