#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(arguments);
  if (!parsed.commandLine) {
    std::cerr << "railshot: " << parsed.error << "\n";
    return 2;
  }
  switch (parsed.commandLine->mode) {
    case app::CommandLine::Mode::Help:
      std::cout << app::UsageText();
      return 0;
    case app::CommandLine::Mode::Version:
      std::cout << "railshot " << RAILSHOT_VERSION << "\n";
      return 0;
    default:
      std::cerr << "railshot: the game itself is not built yet; see --help\n";
      return 2;
  }
}
