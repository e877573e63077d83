/*
 * Parses the arguments and hands the command line to the chosen mode, whose return value becomes
 * the exit status; arguments that do not parse end in 2 with a line on stderr.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"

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
    case app::CommandLine::Mode::ValidateHelp:
      std::cout << app::ValidateUsageText();
      return 0;
    case app::CommandLine::Mode::Version:
      std::cout << "railshot " << RAILSHOT_VERSION << "\n";
      return 0;
    case app::CommandLine::Mode::Validate:
      return app::RunValidate(*parsed.commandLine);
    case app::CommandLine::Mode::Play:
      return app::RunGame(*parsed.commandLine);
  }
  // Reached only if `mode` holds none of the values handled above.
  return 2;
}
