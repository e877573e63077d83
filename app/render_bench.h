#pragma once

#include "app/command_line.h"

namespace app {

// The frames the render benchmark draws and times.
inline constexpr int kBenchFrames = 600;

// `railshot --bench-render`: plays the scene and script (default: level 1 with tests/scenarios/level1-win.script)
// as --headless does up to the script's first aim (else its first press, else the start), then draws the next
// 600 frames uncapped, still stepped by the fixed delta but timed on the wall clock, and prints their frame rate,
// median and 95th-percentile frame time and draw calls per frame. A frame is timed until the GPU has drawn it
// (a swap on the offscreen driver waits for nothing). 0 when measured; 2 for bad arguments or files;
// 1 when no GL window can be made.
int RunRenderBench(const CommandLine& commandLine);

}  // namespace app
