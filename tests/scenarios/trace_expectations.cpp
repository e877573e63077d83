/*
 * Checks a trace of JSON lines against a small list of expectations and returns a message for each
 * one that fails. ParseTrace turns the text into values, and CheckTrace reads the expectations in
 * order. Counting verbs look at the whole trace, while "then" and "same-frame" move a cursor
 * forward through it, so the order of those two matters.
 */
#include "scenarios/trace_expectations.h"

#include <cstddef>
#include <sstream>

namespace scenarios {
namespace {

using Json = nlohmann::json;

// The pattern is a subset of the line's top-level keys: {"a":1} matches {"a":1,"b":2}, and {}
// matches an object of whatever content. Nested values have to be equal as a whole.
bool Matches(const Json& line, const Json& pattern) {
  if (!line.is_object()) return false;
  for (const auto& [key, value] : pattern.items()) {
    const auto found = line.find(key);
    if (found == line.end() || *found != value) return false;
  }
  return true;
}

std::size_t CountMatches(const std::vector<Json>& trace, const Json& pattern) {
  std::size_t count = 0;
  for (const Json& line : trace) count += Matches(line, pattern) ? 1 : 0;
  return count;
}

struct Expectation {
  std::string verb;
  // Read for "count" and "at-least"; the other verbs leave it at 0.
  long number = 0;
  Json pattern;
};

// Reads "VERB [N] PATTERN"; an error message when the line is not one.
std::string ParseExpectation(const std::string& text, Expectation& out) {
  std::istringstream in(text);
  in >> out.verb;
  if (out.verb == "count" || out.verb == "at-least") {
    // Refusing negatives here keeps the later conversion to an unsigned size correct.
    if (!(in >> out.number) || out.number < 0) return "expects a count of 0 or more after '" + out.verb + "'";
  } else if (out.verb != "then" && out.verb != "same-frame" && out.verb != "none") {
    return "unknown expectation '" + out.verb + "'";
  }
  std::string rest;
  // Takes the rest of the line, since the pattern may contain spaces.
  std::getline(in, rest);
  try {
    out.pattern = Json::parse(rest);
  } catch (const Json::parse_error&) {
    return "the pattern is not JSON";
  }
  if (!out.pattern.is_object()) return "the pattern is not a JSON object";
  return {};
}

}  // namespace

std::vector<std::string> CheckTrace(const std::string& expectations, const std::vector<Json>& trace) {
  std::vector<std::string> failures;
  std::istringstream lines(expectations);
  std::size_t next = 0;  // the first trace line a "then" may match
  // The line matched last by "then" or "same-frame", whose frame the next "same-frame" has to
  // share.
  const Json* previous = nullptr;
  int number = 0;
  for (std::string text; std::getline(lines, text);) {
    ++number;
    const std::size_t start = text.find_first_not_of(" \t");
    // Blank lines and comments are skipped after being counted, so messages keep the file's own
    // line numbers.
    if (start == std::string::npos || text[start] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    Expectation expectation;
    if (const std::string error = ParseExpectation(text.substr(start), expectation); !error.empty()) {
      failures.push_back(where + error);
      continue;
    }
    const std::string shown = expectation.pattern.dump();
    if (expectation.verb == "count" || expectation.verb == "at-least" || expectation.verb == "none") {
      const std::size_t found = CountMatches(trace, expectation.pattern);
      const bool holds = expectation.verb == "none"    ? found == 0
                         : expectation.verb == "count" ? found == std::size_t(expectation.number)
                                                       : found >= std::size_t(expectation.number);
      if (!holds) {
        failures.push_back(where + expectation.verb + " " +
                           (expectation.verb == "none" ? "" : std::to_string(expectation.number) + " ") + shown +
                           ": " + std::to_string(found) + " lines match");
      }
      continue;
    }
    const bool sameFrame = expectation.verb == "same-frame";
    if (sameFrame && !previous) {
      failures.push_back(where + "same-frame needs an earlier 'then' that matched");
      continue;
    }
    // A missing frame reads as null, so two lines without one count as the same frame.
    const Json frame = sameFrame ? previous->value("frame", Json()) : Json();
    std::size_t at = next;
    // Lines that do not match are passed over. Matches comes first because value() throws on
    // anything but an object.
    while (at < trace.size() && !(Matches(trace[at], expectation.pattern) &&
                                  (!sameFrame || trace[at].value("frame", Json()) == frame))) {
      ++at;
    }
    if (at == trace.size()) {
      failures.push_back(where + "no line after trace line " + std::to_string(next) + " matches " + shown +
                         (sameFrame ? " in frame " + frame.dump() : ""));
      // The cursor stays where it was, so one missing line does not make the later expectations
      // fail with it.
      continue;
    }
    previous = &trace[at];
    // After a match at index 4 the next search begins at 5, so a line serves one ordered
    // expectation at most.
    next = at + 1;
  }
  return failures;
}

std::vector<Json> ParseTrace(const std::string& text, std::vector<std::string>& problems) {
  std::vector<Json> trace;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty()) continue;
    try {
      // Valid JSON that is not an object is kept as well, and matches no pattern.
      trace.push_back(Json::parse(line));
    } catch (const Json::parse_error&) {
      problems.push_back("trace line " + std::to_string(number) + " is not JSON");
    }
  }
  return trace;
}

}  // namespace scenarios
