#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/game_run.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "game/loading/load_handler.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one level cost: the game time it ran for, the wall time of its frames and the processor time of the whole
// process over them (the autoplay player's decisions and the worker that reads the next scene included), and the
// engine step of each frame on its own, the game logic.
struct LevelCost {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double processorSeconds = 0.0;
  std::vector<double> stepMicroseconds;
};

// Processor time of every thread of the process: what the run costs on one core, whatever else the machine runs.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// The level shown, by number; 0 for the loader and the start screen.
int LevelShown() {
  const auto loader = game::LoadHandler::Instance();
  if (!loader) return 0;
  return std::max(0, static_cast<int>(loader->ActiveScene) - static_cast<int>(game::ScenesInBuild::Level1) + 1);
}

// The twenty levels played through by the autoplay player, headless with seed 1, as CI plays them. Prints a row per
// level: game seconds per wall-clock second, and the median and 99th percentile of the game logic's time per frame.
void BM_AutoplayTwentyLevels(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("railshot-bench-autoplay-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  app::CommandLine commandLine;
  commandLine.headless = true;
  commandLine.autoplay = true;
  commandLine.levels = app::LevelRange{1, 20};
  commandLine.seed = 1;
  commandLine.settings = (folder / "settings.db").string();
  std::map<int, LevelCost> costs;
  int exitCode = 0;
  for (auto _ : state) {
    engine::LogCapture quiet;
    costs.clear();
    app::GameRun run(commandLine);
    if (run.SetUp() != 0) throw std::runtime_error("the autoplay run could not be set up");
    engine::Engine& engine = run.Engine();
    for (;;) {
      LevelCost& cost = costs[LevelShown()];
      const double gameBefore = engine.Clock().gameTime;
      const Clock::time_point start = Clock::now();
      const double processorStart = ProcessorSeconds();
      if (run.BeforeFrame(engine.Clock().realTime + app::kFixedFrame)) break;
      const Clock::time_point stepStart = Clock::now();
      engine.Step(app::kFixedFrame);
      const Clock::time_point stepEnd = Clock::now();
      const bool over = run.AfterFrame();
      cost.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
      cost.processorSeconds += ProcessorSeconds() - processorStart;
      cost.gameSeconds += engine.Clock().gameTime - gameBefore;
      cost.stepMicroseconds.push_back(std::chrono::duration<double, std::micro>(stepEnd - stepStart).count());
      if (over) break;
    }
    exitCode = run.Finish();
  }
  fs::remove_all(folder);
  if (exitCode != 0) state.SkipWithError("the autoplay player did not win every level");
  std::printf("%-6s %8s %9s %8s %14s %13s %10s %10s\n", "level", "game s", "wall ms", "cpu ms", "game s/wall s",
              "game s/cpu s", "median us", "p99 us");
  double slowestWall = 0.0;
  double slowestProcessor = 0.0;
  for (const auto& [level, cost] : costs) {
    if (level == 0) continue;
    const double wallSpeed = cost.gameSeconds / cost.wallSeconds;
    const double processorSpeed = cost.gameSeconds / cost.processorSeconds;
    slowestWall = slowestWall == 0.0 ? wallSpeed : std::min(slowestWall, wallSpeed);
    slowestProcessor = slowestProcessor == 0.0 ? processorSpeed : std::min(slowestProcessor, processorSpeed);
    std::printf("%-6d %8.1f %9.1f %8.1f %14.0f %13.0f %10.1f %10.1f\n", level, cost.gameSeconds,
                cost.wallSeconds * 1000.0, cost.processorSeconds * 1000.0, wallSpeed, processorSpeed,
                Quantile(cost.stepMicroseconds, 0.5), Quantile(cost.stepMicroseconds, 0.99));
  }
  state.counters["slowest_game_s_per_wall_s"] = slowestWall;
  state.counters["slowest_game_s_per_cpu_s"] = slowestProcessor;
  state.counters["levels"] = static_cast<double>(costs.size() - (costs.contains(0) ? 1 : 0));
}
BENCHMARK(BM_AutoplayTwentyLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
