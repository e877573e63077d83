#include "app/script_player.h"

#include "engine/services/quoted_input.h"

namespace app {

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, engine::Input& input, Locator locate)
    : actions_(std::move(actions)), input_(input), locate_(std::move(locate)) {}

ScriptPlayer::Outcome ScriptPlayer::Apply(double realTime) {
  if (releaseTap_) {
    input_.ReleaseFinger(0);
    releaseTap_ = false;
    return Outcome::Continue;  // the rest waits a frame, so the release is seen before anything new
  }
  // A small tolerance: the clock is a sum of frame deltas and "1 down" means the frame at one second.
  constexpr double kTolerance = 1e-6;
  while (next_ < actions_.size() && actions_[next_].time <= realTime + kTolerance) {
    const ScriptAction& action = actions_[next_++];
    switch (action.kind) {
      case ScriptAction::Kind::Down:
        lastPosition_ = action.position;
        input_.PressFinger(0, action.position);
        break;
      case ScriptAction::Kind::Move:
        lastPosition_ = action.position;
        input_.MoveFinger(0, action.position);
        break;
      case ScriptAction::Kind::Up:
        input_.ReleaseFinger(0);
        break;
      case ScriptAction::Kind::Cancel:
        input_.CancelFinger(0);
        break;
      case ScriptAction::Kind::Tap: {
        const std::optional<glm::vec2> centre = locate_ ? locate_(action.name) : std::nullopt;
        if (!centre) {
          error_ = "script line " + std::to_string(action.line) + ": no active interface object named " +
                   engine::QuotedInput(action.name);
          return Outcome::Error;
        }
        input_.PressFinger(0, *centre);
        releaseTap_ = true;
        return Outcome::Continue;
      }
      case ScriptAction::Kind::Quit:
        return Outcome::Quit;
    }
  }
  return Outcome::Continue;
}

}  // namespace app
