#pragma once

#include "app/command_line.h"

namespace app {

// `railshot --screenshot FILE --at T`: the run of --headless (fixed frame delta on the simulated clock, the same
// script and trace), drawn by the GL renderer in a window (SDL's offscreen one without a display); the frame at
// game time T is saved as a PNG and the run ends. 0 when saved; 2 with one line for a file that cannot be
// written there, bad arguments, or a run that ends before T; 1 when no GL window can be made or the PNG fails.
int RunScreenshot(const CommandLine& commandLine);

}  // namespace app
