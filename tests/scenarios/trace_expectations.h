#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenarios {

// Checks a game trace (one JSON object per line) against an expectation file, one expectation a line:
//
//   # a comment; blank lines are skipped
//   then PATTERN         the next line after the previous match that matches
//   same-frame PATTERN   as then, and in the frame of the previous match
//   count N PATTERN      exactly N lines of the whole trace match
//   at-least N PATTERN   N or more lines of the whole trace match
//   none PATTERN         no line of the whole trace matches
//
// A PATTERN is a JSON object; a line matches when it holds every key of the pattern with an equal value.
// Returns one message per failed expectation, naming its line; empty when all hold. A malformed expectation
// file is reported the same way, so a typo fails the scenario instead of passing it.
std::vector<std::string> CheckTrace(const std::string& expectations, const std::vector<nlohmann::json>& trace);

// The trace's lines; a line that is not JSON becomes a message in `problems`.
std::vector<nlohmann::json> ParseTrace(const std::string& text, std::vector<std::string>& problems);

}  // namespace scenarios
