#include "app/input_script.h"

#include <cmath>
#include <sstream>

#include "engine/services/quoted_input.h"

namespace app {
namespace {

bool ReadNumber(std::istringstream& in, double& value) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    std::size_t used = 0;
    value = std::stod(word, &used);
    return used == word.size() && std::isfinite(value);
  } catch (...) {
    return false;
  }
}

}  // namespace

ScriptParseResult ParseInputScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double previous = 0.0;
  auto fail = [&](const std::string& message) {
    result.actions.clear();
    result.error = "line " + std::to_string(number) + ": " + message;
    return result;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;  // blank or comment only
    ScriptAction action;
    action.line = number;
    std::istringstream timeIn(first);
    if (!ReadNumber(timeIn, action.time) || action.time < 0.0) {
      return fail("expected a time in seconds, got " + engine::QuotedInput(first));
    }
    if (action.time < previous) return fail("times must not decrease");
    previous = action.time;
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
    } else if (verb == "quit") {
      action.kind = ScriptAction::Kind::Quit;
    } else if (verb == "tap") {
      action.kind = ScriptAction::Kind::Tap;
      if (!(in >> action.name)) return fail("tap needs the name of an interface object");
      std::string rest;
      if (std::getline(in, rest) && rest.find_first_not_of(" \t\r") != std::string::npos) {
        action.name += rest.substr(0, rest.find_last_not_of(" \t\r") + 1);  // names may contain spaces
      }
    } else {
      return fail("unknown action " + engine::QuotedInput(verb) + " (down, move, up, cancel, tap, quit)");
    }
    std::string extra;
    if (action.kind != ScriptAction::Kind::Tap && (in >> extra)) {
      return fail("unexpected " + engine::QuotedInput(extra) + " after " + verb);
    }
    result.actions.push_back(std::move(action));
  }
  return result;
}

}  // namespace app
