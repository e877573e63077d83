/*
 * Turns the argument list into a CommandLine, or into one line of error text that says what was
 * wrong. ParseCommandLine settles `validate` first and returns; otherwise one loop reads the
 * options left to right, storing each in the result and its name in a set, and checks after the
 * loop compare what was given together, so the order of options does not matter to them. Numbers
 * go through ParseNumber and ParseSeconds, which refuse text with anything left over. File names
 * are only stored here, not opened, and the two usage texts are returned, not printed.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/services/quoted_input.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars stops at the first
// character it cannot use, so "12x" leaves ptr short of end and is refused, as are empty text, a
// leading space or plus sign and, for the unsigned seed, "-1".
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Reads a finite time of 0 or more. std::stod throws on text without a number and on a value out
// of range, hence the catch; it accepts "inf" and "nan", hence isfinite; and `used` exposes a
// tail: "1.5s" gives used 3 against size 4. A refused value such as "-1" has still been written to
// `value`, so callers must look at the result first.
bool ParseSeconds(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && std::isfinite(value) && value >= 0.0;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Limits and defaults are written out by hand in this text, so a change to ParseCommandLine's
// checks or to CommandLine's defaults needs the matching edit here.
std::string UsageText() {
  return "Usage: railshot [options]\n"
         "       railshot validate [DIR]\n"
         "\n"
         "Plays Railshot, a touch-screen rail shooter. The mouse (or a touch screen) acts as the finger;\n"
         "F11 switches fullscreen, Esc leaves it.\n"
         "\n"
         "Options:\n"
         "  --headless           run without window, graphics or audio; frame delta fixed at 1/60 s\n"
         "  --scene N            start scene N (build index) instead of the start screen\n"
         "  --script FILE        feed timed input from FILE (one action per line)\n"
         "  --trace FILE         write the game's events as JSON lines to FILE ('-' for standard output)\n"
         "  --settings FILE      keep the settings in FILE instead of the user's data directory\n"
         "  --seed S             seed the random generator\n"
         "  --max-seconds T      stop after T seconds of game time\n"
         "  --width W --height H screen size in pixels (default 1280x720; 1920x1080 headless)\n"
         "  --fps N              keep the window to N frames per second (default: 60 where vsync is missing)\n"
         "  --gles               draw through OpenGL ES 3.0, as phones do, instead of OpenGL 3.3\n"
         "  --social-sdk MODE    the social SDK, which has no network: offline (default) initialises, failing fails\n"
         "  --screenshot FILE --at T\n"
         "                       run as --headless does, but drawn, and save the frame at game time T as a PNG\n"
         "  --record FILE        write the windowed run as a script that --headless --script FILE replays\n"
         "  --quality Q          high (shadows, multisampling) or low; kept for later runs (default: as stored)\n"
         "  --bench-render       draw 600 frames uncapped at 1280x720 (default: level 1's first fight in\n"
         "                       tests/scenarios/level1-win.script) and print their frame rate and draw calls\n"
         "  --autoplay           the game plays itself, from the start screen, and prints a line per level try;\n"
         "                       exit 0 only when every level was won (at most three tries each)\n"
         "  --levels A-B         the levels the autoplay plays (default: the stored level to the last one)\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "\n"
         "validate [DIR]         check every content file of the build (default: the game's assets)\n"
         "\n"
         "Environment:\n"
         "  RAILSHOT_ASSETS=DIR  play and validate the content in DIR instead of the assets the game was built with\n";
}

std::string ValidateUsageText() {
  return "Usage: railshot validate [DIR]\n"
         "\n"
         "Checks every content file of the build in DIR (default: the game's assets) and names each problem with\n"
         "its file, line, object and field. Exit code 0 when all is well, 1 with problems, 2 when DIR is no folder.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  std::size_t i = 0;
  // Only the first argument can select validation; a later "validate" reaches the option loop and
  // is refused as unknown.
  if (!arguments.empty() && arguments[0] == "validate") {
    result.mode = CommandLine::Mode::Validate;
    if (arguments.size() > 2) return fail("validate takes at most one directory");
    if (arguments.size() == 2) {
      const std::string& argument = arguments[1];
      if (argument == "--help" || argument == "-h") {
        result.mode = CommandLine::Mode::ValidateHelp;
      } else if (argument.starts_with('-')) {
        // A folder whose name starts with '-' is still reachable as ./NAME.
        return fail("unknown option " + engine::QuotedInput(argument) + " for validate (see validate --help)");
      } else {
        result.validateDirectory = argument;
      }
    }
    // Returns before the option loop, so validate takes none of the play options.
    return ParseResult{result, {}};
  }
  bool widthGiven = false;
  bool heightGiven = false;
  // Names of the options met so far. The later checks need it for options whose field cannot show
  // whether they were given, as screenshotAt is 0 both by default and after "--at 0".
  std::set<std::string> given;
  for (; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // -h is stored as --help, so the two together count as a repeat; insert reports false in
    // .second for a name already present.
    if (!given.insert(option == "-h" ? "--help" : option).second) return fail(option + " is given more than once");
    // Takes the next argument, whatever it looks like, and moves i onto it, so the loop's ++i then
    // steps to the next option. With "--fps 30" at index 0, i becomes 1 here and 2 in the loop.
    // `option` still refers to the earlier element, so messages can name it.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--help" || option == "-h") {
      // Parsing goes on after --help and --version: a later bad option still gives an error, and
      // the last of the two decides the mode.
      result.mode = CommandLine::Mode::Help;
    } else if (option == "--version") {
      result.mode = CommandLine::Mode::Version;
    } else if (option == "--headless") {
      result.headless = true;
    } else if (option == "--scene") {
      int scene = 0;
      // The loader scene (0) is already loaded: it cannot be started again.
      if (!value(text) || !ParseNumber(text, scene) || scene < 1) {
        return fail("--scene needs a build index (1 or more)");
      }
      result.scene = scene;
    } else if (option == "--script") {
      if (!value(text)) return fail("--script needs a file");
      result.script = text;
    } else if (option == "--trace") {
      if (!value(text)) return fail("--trace needs a file or -");
      result.trace = text;
    } else if (option == "--settings") {
      if (!value(text)) return fail("--settings needs a file");
      result.settings = text;
    } else if (option == "--seed") {
      std::uint64_t seed = 0;
      // value must run first, as it fills the text that ParseNumber reads; || stops at the first
      // failure.
      if (!value(text) || !ParseNumber(text, seed)) return fail("--seed needs a whole number (0 or more)");
      result.seed = seed;
    } else if (option == "--max-seconds") {
      double seconds = 0;
      if (!value(text) || !ParseSeconds(text, seconds)) return fail("--max-seconds needs a number of seconds (0 or more)");
      result.maxSeconds = seconds;
    } else if (option == "--social-sdk") {
      if (!value(text) || (text != "offline" && text != "failing")) return fail("--social-sdk needs offline or failing");
      result.socialSdk = text == "offline" ? CommandLine::SocialSdk::Offline : CommandLine::SocialSdk::Failing;
    } else if (option == "--fps") {
      int fps = 0;
      if (!value(text) || !ParseNumber(text, fps) || fps < 1 || fps > 1000) {
        return fail("--fps needs a number of frames per second (1 to 1000)");
      }
      result.fps = fps;
    } else if (option == "--gles") {
      result.gles = true;
    } else if (option == "--screenshot") {
      if (!value(text)) return fail("--screenshot needs a file");
      result.screenshot = text;
    } else if (option == "--at") {
      if (!value(text) || !ParseSeconds(text, result.screenshotAt)) {
        return fail("--at needs a game time in seconds (0 or more)");
      }
    } else if (option == "--record") {
      if (!value(text)) return fail("--record needs a file");
      result.record = text;
    } else if (option == "--quality") {
      if (!value(text) || (text != "high" && text != "low")) return fail("--quality needs high or low");
      result.quality = text == "high" ? engine::RenderQuality::High : engine::RenderQuality::Low;
    } else if (option == "--bench-render") {
      result.benchRender = true;
    } else if (option == "--autoplay") {
      result.autoplay = true;
    } else if (option == "--levels") {
      // The parsed range is stored and tested in one step; an empty one fails.
      if (!value(text) || !(result.levels = ParseLevelRange(text))) {
        return fail("--levels needs a range of levels A-B (whole numbers from 1, A at most B) or one level");
      }
    } else if (option == "--width" || option == "--height") {
      int pixels = 0;
      if (!value(text) || !ParseNumber(text, pixels) || pixels < 16 || pixels > 16384) {
        return fail(option + " needs a size in pixels (16 to 16384)");
      }
      (option == "--width" ? result.width : result.height) = pixels;
      (option == "--width" ? widthGiven : heightGiven) = true;
    } else {
      return fail("unknown option " + engine::QuotedInput(option) + " (see --help)");
    }
  }
  // Past this check widthGiven speaks for both sizes, and the test for the default size below
  // relies on that.
  if (widthGiven != heightGiven) return fail("--width and --height go together");
  if (result.screenshot.has_value() != given.contains("--at")) return fail("--screenshot and --at go together");
  // One way to run at a time.
  const std::vector<std::string> modes{"--headless", "--screenshot", "--record", "--bench-render"};
  // Filled in the order of `modes`, not of the command line: "--record F --headless" is reported
  // as --headless and --record.
  std::vector<std::string> chosen;
  for (const std::string& mode : modes) {
    if (given.contains(mode)) chosen.push_back(mode);
  }
  if (chosen.size() > 1) return fail(chosen[0] + " and " + chosen[1] + " do not go together");
  if (result.levels && !result.autoplay) return fail("--levels goes with --autoplay");
  // The autoplay player is the only input: it starts from the start screen and plays, unrecorded and undrawn.
  if (result.autoplay) {
    // --headless is not in this list, so an autoplay run may be headless.
    for (const char* other : {"--script", "--scene", "--record", "--screenshot", "--bench-render"}) {
      if (given.contains(other)) return fail(std::string("--autoplay and ") + other + " do not go together");
    }
  }
  // What is recorded is the play by hand; a script's input would be recorded as if it were.
  if (result.record && result.script) return fail("--record records play by hand: it takes no --script");
  // A window opens at 1280x720, and the benchmark draws at that size; headless runs and screenshots keep the
  // interface's reference size, in which scripts give their pixel positions.
  if (!widthGiven && (result.PlaysInWindow() || result.benchRender)) {
    // Replaces the 1920x1080 that CommandLine starts with. A --record run counts as windowed and
    // gets 1280x720; --headless without sizes keeps 1920x1080.
    result.width = CommandLine::kWindowWidth;
    result.height = CommandLine::kWindowHeight;
  }
  return ParseResult{result, {}};
}

}  // namespace app
