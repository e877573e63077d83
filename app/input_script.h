#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace app {

// What an aim turns towards, as a script names it: an object path, or an enemy placement by id, optionally with
// the name of one of its descendants.
struct AimTargetName {
  std::string text;              // as written, for messages
  std::optional<int> placement;  // @ID
  std::string path;              // the object path; for a placement the descendant's name, or empty
};

// How long a slide drags its finger from the handle to the value's point of the track.
inline constexpr double kSlideSeconds = 0.25;

// One timed action of an input script: finger 0 goes down, moves, goes up or is cancelled; a tap on a named
// interface object; an aim at a scene object; a slide of a named slider; the social SDK's interface covering the game or showing it again; or
// the end of the run. A recorded run has untimed lines instead: a finger's event (Pointer), a new screen size
// (Screen), both fed before the next frame, and a frame of a given delta (Frame).
struct ScriptAction {
  enum class Kind { Down, Move, Up, Cancel, Tap, Aim, Slide, SdkHide, SdkShow, Quit, Pointer, Screen, Frame };
  double time = 0.0;  // seconds of real time since start; 0 for recorded lines
  Kind kind = Kind::Down;
  glm::vec2 position{0.0f};  // pixels, origin bottom left
  std::string name;          // Tap, Slide: the interface object
  double seconds = 0.0;      // Aim, Slide: how long the finger is held
  double value = 0.0;        // Slide: where the handle goes, 0 to 1 of the slider's range
  AimTargetName target;      // Aim
  int finger = 0;                                       // Pointer
  engine::TouchPhase stage = engine::TouchPhase::Began;  // Pointer: Began, Moved, Ended or Canceled
  glm::ivec2 screen{0};                                 // Screen: width and height in pixels
  float delta = 0.0f;                                   // Frame: seconds of real time
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptAction> actions;
  std::optional<std::uint64_t> seed;  // `seed S`
  bool recorded = false;              // a recorded run: its frames replace the fixed frame delta
  std::string error;  // "line N: ..." when the script is malformed; nothing runs then
  bool Ok() const { return error.empty(); }
};

// One action per line, `#` starts a comment, times non-decreasing, none inside a running aim or slide:
//   T down X Y | T move X Y | T up | T cancel | T tap NAME | T aim SECONDS TARGET | T slide NAME VALUE |
//   T sdk-hide | T sdk-show | T quit
// or, for a recorded run, untimed lines that never mix with timed ones:
//   pointer ID down X Y | pointer ID move X Y | pointer ID up | pointer ID cancel | screen W H | frame DELTA
// and in either kind, at most once, `seed S`.
ScriptParseResult ParseInputScript(const std::string& text);

}  // namespace app
