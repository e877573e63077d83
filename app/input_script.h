#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// One timed action of an input script: finger 0 goes down, moves, goes up or is cancelled; a tap on a named
// interface object; or the end of the run.
struct ScriptAction {
  enum class Kind { Down, Move, Up, Cancel, Tap, Quit };
  double time = 0.0;  // seconds of real time since start
  Kind kind = Kind::Down;
  glm::vec2 position{0.0f};  // pixels, origin bottom left
  std::string name;          // Tap: the interface object
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptAction> actions;
  std::string error;  // "line N: ..." when the script is malformed; nothing runs then
  bool Ok() const { return error.empty(); }
};

// One action per line, `#` starts a comment, times non-decreasing:
//   T down X Y | T move X Y | T up | T cancel | T tap NAME | T quit
ScriptParseResult ParseInputScript(const std::string& text);

}  // namespace app
