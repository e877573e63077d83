/*
 * Turns the text of an input script into a list of ScriptActions, or into one error that names its
 * line. ParseInputScript goes through the text line by line, cuts off the comment and lets the
 * first word choose the path: an untimed line (seed, frame, screen, pointer) or a time followed by
 * an action. The small readers take their words from the line's stream and answer with a bool or
 * with an optional reason, which the loop hands to `fail`. Variables kept across lines enforce
 * what one line cannot show: times in order, nothing inside a held finger, no mix of timed and
 * recorded lines.
 */
#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/services/quoted_input.h"

namespace app {
namespace {

// Accepts the next word only if std::stod uses all of it: "1.5x" stops after 3 of 4 characters and
// is refused. Words that read as nan or infinity are refused too. `value` may already be
// overwritten when this returns false.
bool ReadNumber(std::istringstream& in, double& value) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    std::size_t used = 0;
    value = std::stod(word, &used);
    return used == word.size() && std::isfinite(value);
  } catch (...) {
    // std::stod throws for a word that is no number and for one outside double's range; both
    // become a plain false, and the caller words the message.
    return false;
  }
}

// What is left of the line, without the blanks around it.
std::string RestOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  // \r counts as a blank, so a script with Windows line endings does not carry it into a name or
  // path.
  const std::size_t first = rest.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return rest.substr(first, rest.find_last_not_of(" \t\r") + 1 - first);
}

// True for "/A", "A/" and "A//B". The path must not be empty, since front() and back() need a
// character; ReadAimTarget turns an empty text away first.
bool HasEmptyName(std::string_view path) {
  return path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos;
}

// Splits an aim's TARGET; the reason it is malformed otherwise.
std::optional<std::string> ReadAimTarget(const std::string& text, AimTargetName& target) {
  target.text = text;
  if (text.empty()) return "aim needs a target: an object path or @ID";
  if (text.front() != '@') {
    if (HasEmptyName(text)) return "aim target " + engine::QuotedInput(text) + " has an empty name in its path";
    target.path = text;
    return std::nullopt;
  }
  const std::size_t slash = text.find('/');
  // In "@12/Head" the slash is at 3, so the id is the 2 characters after the @ and the path
  // becomes "Head". In "@12" the count is npos, which takes everything to the end.
  const std::string_view id = std::string_view(text).substr(1, slash == std::string::npos ? slash : slash - 1);
  int placement = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), placement);
  // std::from_chars reads a minus sign for an int, hence the test for it. Comparing `end` catches
  // a tail as in "12b", and a number too large for int comes back as an error.
  if (id.empty() || id.front() == '-' || error != std::errc() || end != id.data() + id.size()) {
    return "aim target " + engine::QuotedInput(text) + " needs a placement id (a whole number) after @";
  }
  target.placement = placement;
  if (slash != std::string::npos) {
    target.path = text.substr(slash + 1);
    if (target.path.empty()) return "aim target " + engine::QuotedInput(text) + " needs a name after the /";
  }
  return std::nullopt;
}

// Splits a slide's NAME (which may contain spaces) from its VALUE, the last word; the reason it is malformed
// otherwise.
std::optional<std::string> ReadSlide(const std::string& text, ScriptAction& action) {
  // RestOfLine has trimmed the text, so the last blank stands between name and value: "Music
  // Volume 0.5" splits at index 12. Without a blank there is one word at most, so the name or the
  // value is lacking.
  const std::size_t blank = text.find_last_of(" \t");
  if (blank == std::string::npos) return "slide needs the name of a slider and a value from 0 to 1";
  // Steps back over a run of blanks, so extra spacing before the value does not end up in the
  // name.
  action.name = text.substr(0, text.find_last_not_of(" \t", blank) + 1);
  const std::string word = text.substr(blank + 1);
  std::istringstream valueIn(word);
  if (!ReadNumber(valueIn, action.value) || action.value < 0.0 || action.value > 1.0) {
    return "slide value " + engine::QuotedInput(word) + " is not a number from 0 to 1";
  }
  return std::nullopt;
}

// A float exactly as the recorder wrote it (the shortest text that reads back as the same float).
bool ReadFloat(std::istringstream& in, float& value) {
  std::string word;
  if (!(in >> word)) return false;
  // Parsed straight into a float: going through double, as ReadNumber does, could round twice and
  // miss the recorded value.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// T's own range does part of the checking: a minus sign fails for the unsigned seed but passes for
// an int, so the int callers test the lower bound themselves. A number too large for T and
// trailing characters are both refused.
template <class T>
bool ReadWhole(std::istringstream& in, T& value) {
  std::string word;
  if (!(in >> word)) return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The untimed line of a recorded run that `verb` starts; the reason it is malformed otherwise.
std::optional<std::string> ReadRecordedLine(const std::string& verb, std::istringstream& in, ScriptAction& action) {
  if (verb == "frame") {
    action.kind = ScriptAction::Kind::Frame;
    if (!ReadFloat(in, action.delta) || action.delta < 0.0f) return "frame needs its delta in seconds (0 or more)";
  } else if (verb == "screen") {
    action.kind = ScriptAction::Kind::Screen;
    if (!ReadWhole(in, action.screen.x) || !ReadWhole(in, action.screen.y) || action.screen.x < 1 ||
        action.screen.y < 1) {
      return "screen needs a width and a height in pixels (1 or more)";
    }
  } else {
    // Taken for whatever is not frame or screen, so the caller has to check IsRecordedVerb first.
    action.kind = ScriptAction::Kind::Pointer;
    if (!ReadWhole(in, action.finger) || action.finger < 0) return "pointer needs a finger id (0 or more)";
    // A missing stage leaves this empty and falls to the last branch, like an unknown word.
    std::string stage;
    in >> stage;
    if (stage == "down" || stage == "move") {
      action.stage = stage == "down" ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
      if (!ReadFloat(in, action.position.x) || !ReadFloat(in, action.position.y)) {
        return "pointer " + stage + " needs X and Y in pixels";
      }
    } else if (stage == "up" || stage == "cancel") {
      // Coordinates after up or cancel stay in the stream, where ParseInputScript reports them as
      // unexpected.
      action.stage = stage == "up" ? engine::TouchPhase::Ended : engine::TouchPhase::Canceled;
    } else {
      return "pointer needs a stage (down, move, up, cancel), got " + engine::QuotedInput(stage);
    }
  }
  return std::nullopt;
}

bool IsRecordedVerb(const std::string& word) { return word == "frame" || word == "screen" || word == "pointer"; }

}  // namespace

ScriptParseResult ParseInputScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double previous = 0.0;
  // The latest aim or slide: lines timed before its end would act while its finger is down.
  double heldEnd = 0.0;
  int heldLine = 0;
  std::string heldVerb;
  // The first line that made the script timed or recorded: the two kinds never mix.
  int timedLine = 0;
  int recordedLine = 0;
  // Sees `number` by reference, so the message names the line being parsed. Resetting `result`
  // drops the actions, seed and recorded flag gathered so far: a failed parse gives the error
  // alone.
  auto fail = [&](const std::string& message) {
    result = {};
    result.error = "line " + std::to_string(number) + ": " + message;
    return result;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Cuts at the first # wherever it stands, so a name or path in a script cannot contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;  // blank or comment only
    ScriptAction action;
    action.line = number;
    if (first == "seed") {
      std::uint64_t seed = 0;
      if (!ReadWhole(in, seed)) return fail("seed needs a whole number (0 or more)");
      // Tests whether a seed is present, not its value, so `seed 0` counts as given.
      if (result.seed) return fail("the seed is given more than once");
      result.seed = seed;
    } else if (IsRecordedVerb(first)) {
      if (timedLine) return fail("a recorded line in a timed script (timed since line " + std::to_string(timedLine) + ")");
      if (const auto error = ReadRecordedLine(first, in, action)) return fail(*error);
      if (!recordedLine) recordedLine = number;
      result.recorded = true;
    }
    // Untimed lines end here. A seed adds no action and sets neither timedLine nor recordedLine,
    // so it can stand anywhere in either kind of script.
    if (first == "seed" || IsRecordedVerb(first)) {
      std::string extra;
      if (in >> extra) return fail("unexpected " + engine::QuotedInput(extra) + " after " + first);
      if (first != "seed") result.actions.push_back(std::move(action));
      continue;
    }
    std::istringstream timeIn(first);
    if (!ReadNumber(timeIn, action.time) || action.time < 0.0) {
      return fail("expected a time in seconds, got " + engine::QuotedInput(first));
    }
    if (recordedLine) {
      return fail("a timed line in a recorded script (recorded since line " + std::to_string(recordedLine) + ")");
    }
    if (!timedLine) timedLine = number;
    // Equal times pass, so several actions can share a moment and keep their written order.
    if (action.time < previous) return fail("times must not decrease");
    previous = action.time;
    // `1 aim 2 @12` holds the finger until 3: a line at 2.5 fails, one at exactly 3 passes. After
    // `1 slide Volume 0.5` the limit is 1.25.
    if (action.time < heldEnd) {
      std::ostringstream end;
      end << heldEnd;
      return fail("inside the " + heldVerb + " of line " + std::to_string(heldLine) + ", which runs until " +
                  end.str() + " s");
    }
    std::string verb;
    if (!(in >> verb)) return fail("expected an action after the time");
    if (verb == "down" || verb == "move") {
      double x = 0, y = 0;
      if (!ReadNumber(in, x) || !ReadNumber(in, y)) return fail(verb + " needs X and Y in pixels");
      action.kind = verb == "down" ? ScriptAction::Kind::Down : ScriptAction::Kind::Move;
      action.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "up") {
      action.kind = ScriptAction::Kind::Up;
    } else if (verb == "cancel") {
      action.kind = ScriptAction::Kind::Cancel;
    } else if (verb == "sdk-hide" || verb == "sdk-show") {
      action.kind = verb == "sdk-hide" ? ScriptAction::Kind::SdkHide : ScriptAction::Kind::SdkShow;
    } else if (verb == "quit") {
      action.kind = ScriptAction::Kind::Quit;
    } else if (verb == "tap") {
      action.kind = ScriptAction::Kind::Tap;
      action.name = RestOfLine(in);  // names may contain spaces
      if (action.name.empty()) return fail("tap needs the name of an interface object");
    } else if (verb == "aim") {
      action.kind = ScriptAction::Kind::Aim;
      if (!ReadNumber(in, action.seconds) || action.seconds <= 0.0) {
        return fail("aim needs its length in seconds, a positive number, before the target");
      }
      if (const auto error = ReadAimTarget(RestOfLine(in), action.target)) return fail(*error);
    } else if (verb == "slide") {
      action.kind = ScriptAction::Kind::Slide;
      action.seconds = kSlideSeconds;
      if (const auto error = ReadSlide(RestOfLine(in), action)) return fail(*error);
    } else {
      return fail("unknown action " + engine::QuotedInput(verb) +
                  " (down, move, up, cancel, tap, aim, slide, sdk-hide, sdk-show, quit)");
    }
    if (action.kind == ScriptAction::Kind::Aim || action.kind == ScriptAction::Kind::Slide) {
      heldEnd = action.time + action.seconds;
      heldLine = number;
      heldVerb = verb;
    }
    std::string extra;
    // Tap, aim and slide have already read to the end of the line as part of their name or target,
    // so only the other verbs can leave a stray word.
    const bool takesRestOfLine = action.kind == ScriptAction::Kind::Tap || action.kind == ScriptAction::Kind::Aim ||
                                 action.kind == ScriptAction::Kind::Slide;
    if (!takesRestOfLine && (in >> extra)) {
      return fail("unexpected " + engine::QuotedInput(extra) + " after " + verb);
    }
    result.actions.push_back(std::move(action));
  }
  return result;
}

}  // namespace app
