#pragma once

#include "app/command_line.h"

namespace app {

// Plays the game as the command line asks (headless or in a window) and returns the process's exit code:
// 0 when the run ends normally, 2 for bad arguments or files (one line on standard error).
int RunGame(const CommandLine& commandLine);

// `railshot validate [DIR]`: 0 when every content file is sound, 1 with the errors listed.
int RunValidate(const CommandLine& commandLine);

}  // namespace app
