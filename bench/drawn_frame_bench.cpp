#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/drawing_window.h"
#include "app/game_run.h"
#include "bench/allocation_counter.h"
#include "engine/backends/gl/gpu_finish.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace {

namespace fs = std::filesystem;

// Level 1's first fight as the render benchmark (`railshot --bench-render`) draws it: the player aims at the first
// guard from 6.5 s, the patrols walk and fire.
constexpr const char* kFirstFight = "2 down 640 360\n2.1 up\n6.5 aim 1.4 @1/Head\n";
constexpr double kFightStart = 6.5;
constexpr int kDrawnFrames = 240;

// One drawn frame of level 1's fight at 1280x720: the engine step, the GL renderer's frame and the swap, on the
// offscreen driver without a display. `allocs_per_frame` counts the heap allocations of the steady frames, which
// must stay at 0; `draw_calls` is the renderer's own count. Argument: 0 the high quality, 1 the low.
void BM_LevelOneDrawnFightFrame(benchmark::State& state) {
  const engine::LogCapture quiet;
  const fs::path folder = fs::temp_directory_path() / ("railshot-drawn-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "script.txt") << kFirstFight;
  app::CommandLine commandLine;
  commandLine.seed = 1;
  commandLine.scene = 2;
  commandLine.script = (folder / "script.txt").string();
  commandLine.settings = (folder / "settings.db").string();
  commandLine.width = 1280;
  commandLine.height = 720;
  commandLine.benchRender = true;
  commandLine.quality = state.range(0) == 0 ? engine::RenderQuality::High : engine::RenderQuality::Low;
  {
    const std::unique_ptr<app::DrawingWindow> drawing = app::DrawingWindow::Open(commandLine);
    if (!drawing) {
      state.SkipWithError("no GL window here");
      return;
    }
    app::GameRun run(commandLine);
    if (run.SetUp() != 0) {
      state.SkipWithError("the level could not be set up");
      return;
    }
    drawing->FitTo(run);
    engine::Engine& engine = run.Engine();
    const auto frame = [&] {
      run.BeforeFrame(engine.Clock().realTime + app::kFixedFrame);
      engine.Step(app::kFixedFrame);
      run.AfterFrame();
      drawing->Window().Swap();
      engine::FinishGpuWork();
    };
    while (engine.Clock().gameTime < kFightStart) frame();
    engine.SetRenderer([&] { drawing->Renderer().Render(engine); });
    // A few drawn frames first: the renderer's buffers and caches grow to what the fight needs.
    for (int i = 0; i < 10; ++i) frame();
    long long drawCalls = 0;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
      frame();
      drawCalls += drawing->Renderer().LastFrameStats().drawCalls;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    engine.SetRenderer({});
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_LevelOneDrawnFightFrame)->Arg(0)->Arg(1)->Iterations(kDrawnFrames)->Unit(benchmark::kMillisecond);

}  // namespace
