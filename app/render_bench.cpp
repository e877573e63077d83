/*
 * Measures how fast the scene draws while a script plays. The run first steps without drawing
 * until the script reaches FirstFightTime; from then on `measuring` makes the renderer draw, and
 * the after-frame hook swaps, waits for the GPU and stores the wall time of each frame. The run
 * stops at kBenchFrames or when the script ends, and the summary is printed.
 */
#include "app/render_bench.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/frame_time_summary.h"
#include "app/drawing_window.h"
#include "app/game_run.h"
#include "app/script_player.h"
#include "engine/backends/gl/gpu_finish.h"
#include "engine/backends/headless/run_headless.h"

namespace app {
namespace {

using WallClock = std::chrono::steady_clock;

// Where the measured frames begin: the first fight of the script, as its first aim or else its first press.
double FirstFightTime(const std::vector<ScriptAction>& actions) {
  // The kinds form the outer loop, so an aim at 9 s wins over a press at 2 s. A recorded script
  // holds neither kind and gives 0.
  for (ScriptAction::Kind kind : {ScriptAction::Kind::Aim, ScriptAction::Kind::Down}) {
    for (const ScriptAction& action : actions) {
      if (action.kind == kind) return action.time;
    }
  }
  return 0.0;
}


}  // namespace

int RunRenderBench(const CommandLine& asked) {
  CommandLine commandLine = asked;
  if (!commandLine.scene) commandLine.scene = 2;
  if (!commandLine.script) commandLine.script = RAILSHOT_BENCH_SCRIPT;

  const std::unique_ptr<DrawingWindow> drawing = DrawingWindow::Open(commandLine);
  if (!drawing) return 1;
  GameRun run(commandLine);
  if (const int failed = run.SetUp()) return failed;
  drawing->FitTo(run);
  const double start = FirstFightTime(run.Script().Actions());

  engine::Engine& engine = run.Engine();
  bool measuring = false;
  std::vector<double> frameSeconds;
  frameSeconds.reserve(kBenchFrames);
  long long drawCalls = 0;
  WallClock::time_point frameStart;
  engine.SetRenderer([&] {
    if (measuring) drawing->Renderer().Render(engine);
  });
  // The frame that switches `measuring` on is not timed itself; it only sets the first frameStart.
  const auto afterFrame = [&] {
    const bool ended = run.AfterFrame();
    if (measuring) {
      drawing->Window().Swap();
      engine::FinishGpuWork();
      const WallClock::time_point now = WallClock::now();
      frameSeconds.push_back(std::chrono::duration<double>(now - frameStart).count());
      drawCalls += drawing->Renderer().LastFrameStats().drawCalls;
      // Each interval starts where the last one ended, so a frame's time covers its simulation
      // step as well as its drawing.
      frameStart = now;
    } else if (engine.Clock().realTime + 1e-6 >= start) {
      measuring = true;
      frameStart = WallClock::now();
    }
    return ended || static_cast<int>(frameSeconds.size()) >= kBenchFrames;
  };
  engine::HeadlessRunHooks hooks = run.HeadlessHooks();
  // Replaces whatever afterFrame the hooks hold; the run still gets its own because the lambda
  // calls run.AfterFrame().
  hooks.afterFrame = afterFrame;
  engine::RunHeadless(engine, kFixedFrame, hooks);
  // The renderer lambda refers to locals of this function, so it is dropped before they go.
  engine.SetRenderer({});
  if (const int failed = run.Finish()) return failed;

  const glm::ivec2 size = drawing->Size();
  const FrameTimeSummary summary = SummariseFrameTimes(frameSeconds, drawCalls);
  std::printf("scene %d, script %s, %dx%d, quality %s: %d frames from %.2f s of the script\n", *commandLine.scene,
              commandLine.script->c_str(), size.x, size.y, engine::RenderQualityName(drawing->Renderer().Quality()), summary.frames,
              start);
  if (summary.frames < kBenchFrames) std::printf("the run ended before %d frames were drawn\n", kBenchFrames);
  std::printf("frames per second: %.1f\n", summary.framesPerSecond);
  std::printf("frame time: median %.2f ms, 95th percentile %.2f ms\n", summary.medianMs, summary.percentile95Ms);
  std::printf("draw calls per frame: %.1f\n", summary.drawCallsPerFrame);
  return 0;
}

}  // namespace app
