/*
 * Feeds the parsed actions of a script into the input, one Apply per frame. A recorded script goes
 * through ApplyRecordedFrame, which ignores the clock and takes lines up to the next frame line. A
 * timed script applies the lines that are due, all on finger 0. Taps, aims and slides last longer
 * than one call, so they leave state behind (`releaseTap_`, `aiming_`, `sliding_`) that later
 * calls finish before they look at new lines.
 */
#include "app/script_player.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/screen.h"
#include "engine/services/quoted_input.h"

namespace app {
namespace {

// A small tolerance: the clock is a sum of frame deltas and "1 down" means the frame at one second.
constexpr double kTolerance = 1e-6;

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, engine::Input& input, Locator locate,
                           AimTargetFinder findAimTarget, AimStep aimStep, ShowGame showGame,
                           SlideTargetFinder findSlideTarget, TrackPoint trackPoint)
    : actions_(std::move(actions)),
      input_(input),
      aimDrag_(input),
      locate_(std::move(locate)),
      findAimTarget_(std::move(findAimTarget)),
      aimStep_(std::move(aimStep)),
      showGame_(std::move(showGame)),
      findSlideTarget_(std::move(findSlideTarget)),
      trackPoint_(std::move(trackPoint)) {
  // Scans the member, since the parameter has been moved from. One recorded line is enough to
  // decide, because the parser never mixes the two kinds.
  recorded_ = std::any_of(actions_.begin(), actions_.end(), [](const ScriptAction& action) {
    return action.kind == ScriptAction::Kind::Pointer || action.kind == ScriptAction::Kind::Screen ||
           action.kind == ScriptAction::Kind::Frame;
  });
}

// Looks ahead without moving `next_`, so it gives the delta of the frame that the next Apply will
// feed. Asked after that Apply, it would already give the following frame's. Empty for a timed
// script or when no frame line is left.
std::optional<float> ScriptPlayer::RecordedFrameDelta() const {
  if (!recorded_) return std::nullopt;
  for (std::size_t i = next_; i < actions_.size(); ++i) {
    if (actions_[i].kind == ScriptAction::Kind::Frame) return actions_[i].delta;
  }
  return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::ApplyRecordedFrame() {
  for (; next_ < actions_.size(); ++next_) {
    const ScriptAction& action = actions_[next_];
    switch (action.kind) {
      case ScriptAction::Kind::Frame:
        // The return skips the loop's own increment; without this one the next call would stop at
        // the same frame line again.
        ++next_;
        return Outcome::Continue;
      case ScriptAction::Kind::Screen:
        engine::Screen::SetSize(action.screen.x, action.screen.y);
        break;
      case ScriptAction::Kind::Pointer:
        switch (action.stage) {
          case engine::TouchPhase::Began:
            input_.PressFinger(action.finger, action.position);
            break;
          case engine::TouchPhase::Moved:
            input_.MoveFinger(action.finger, action.position);
            break;
          case engine::TouchPhase::Ended:
            input_.ReleaseFinger(action.finger);
            break;
          default:
            input_.CancelFinger(action.finger);
            break;
        }
        break;
      default:
        break;  // the parser keeps timed lines out of recorded scripts
    }
  }
  // Events after the last frame never reached a frame.
  return Outcome::Quit;
}

void ScriptPlayer::StepAim(double realTime) {
  const engine::SceneObject* target = aimTarget_.Get();
  // The end is measured from the script's time, not from the frame that pressed: an aim of 2 s at
  // 1 ends at 3 even if its press came at 1.01. A target that is gone or inactive ends the aim
  // early, without an error.
  if (realTime + kTolerance >= aimEnd_ || !target || !target->ActiveInHierarchy()) {
    aimDrag_.Lift();
    aiming_ = false;
    aimTarget_ = {};
    return;
  }
  aimDrag_.DragBy(aimStep_(*target));
}

void ScriptPlayer::StepSlide(double realTime) {
  const engine::SceneObject* slider = slider_.Get();
  // Asked anew each frame, so the drag follows a track that moves. A slider that is gone or
  // inactive, or has no such point, leads to a plain release.
  const std::optional<glm::vec2> end =
      slider && slider->ActiveInHierarchy() && trackPoint_ ? trackPoint_(*slider, slideValue_) : std::nullopt;
  if (!end) {
    input_.ReleaseFinger(0);
    sliding_ = false;
    slider_ = {};
    return;
  }
  const bool arrived = realTime + kTolerance >= slideStart_ + slideSeconds_;
  // A slide from 1 over 0.25 s is 0.4 done at 1.1. The clamp also covers a first step slightly
  // before the start, which kTolerance allows.
  const double done = std::clamp((realTime - slideStart_) / slideSeconds_, 0.0, 1.0);
  // On arrival the exact end point is used, so the handle does not stop short through rounding.
  input_.MoveFinger(0, arrived ? *end : glm::mix(slideFrom_, *end, static_cast<float>(done)));
  if (!arrived) return;
  // The release waits a frame: it carries no drag, so the last move has to be seen as one first.
  sliding_ = false;
  slider_ = {};
  releaseTap_ = true;
}

// Only presses the handle; StepSlide moves it from the next Apply on. Having no finder counts as
// finding nothing, and a finder's own `problem` takes precedence over the general message.
ScriptPlayer::Outcome ScriptPlayer::BeginSlide(const ScriptAction& action) {
  SlideTarget found = findSlideTarget_ ? findSlideTarget_(action.name) : SlideTarget{};
  if (!found.slider) {
    error_ = "script line " + std::to_string(action.line) + ": " +
             (found.problem.empty() ? "no active interface object named " + engine::QuotedInput(action.name)
                                    : found.problem);
    return Outcome::Error;
  }
  sliding_ = true;
  slider_ = std::move(found.slider);
  slideFrom_ = found.handle;
  slideValue_ = action.value;
  slideStart_ = action.time;
  slideSeconds_ = action.seconds;
  input_.PressFinger(0, found.handle);
  return Outcome::Continue;
}

ScriptPlayer::Outcome ScriptPlayer::Apply(double realTime) {
  if (recorded_) return ApplyRecordedFrame();
  if (releaseTap_) {
    input_.ReleaseFinger(0);
    releaseTap_ = false;
    return Outcome::Continue;  // the rest waits a frame, so the release is seen before anything new
  }
  if (aiming_) {
    // No line is timed inside an aim; one due at its end waits for the frame after the lift, like after a tap.
    StepAim(realTime);
    return Outcome::Continue;
  }
  if (sliding_) {
    StepSlide(realTime);
    return Outcome::Continue;
  }
  // Plain presses, moves and releases that are due all go out in one frame. Tap, aim and slide
  // return at once, so due lines behind them wait until the finger is free. `next_` moves on
  // before the action runs, so no line is applied twice.
  while (next_ < actions_.size() && actions_[next_].time <= realTime + kTolerance) {
    const ScriptAction& action = actions_[next_++];
    switch (action.kind) {
      case ScriptAction::Kind::Down:
        input_.PressFinger(0, action.position);
        break;
      case ScriptAction::Kind::Move:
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
        // The press and the release go out in separate calls, so the interface sees the finger
        // down for a frame.
        releaseTap_ = true;
        return Outcome::Continue;
      }
      case ScriptAction::Kind::Aim: {
        AimTarget found = findAimTarget_(action.target);
        if (!found.object) {
          error_ = "script line " + std::to_string(action.line) + ": " + found.problem;
          return Outcome::Error;
        }
        aiming_ = true;
        aimTarget_ = std::move(found.object);
        aimEnd_ = action.time + action.seconds;
        aimDrag_.PressAtScreenCentre();
        return Outcome::Continue;
      }
      case ScriptAction::Kind::Slide:
        return BeginSlide(action);
      case ScriptAction::Kind::SdkHide:
      case ScriptAction::Kind::SdkShow:
        if (!showGame_) {
          error_ = "script line " + std::to_string(action.line) + ": this run has no social SDK to hide the game";
          return Outcome::Error;
        }
        showGame_(action.kind == ScriptAction::Kind::SdkShow);
        break;
      case ScriptAction::Kind::Quit:
        return Outcome::Quit;
      case ScriptAction::Kind::Pointer:
      case ScriptAction::Kind::Screen:
      case ScriptAction::Kind::Frame:
        break;  // recorded lines: the parser keeps them out of timed scripts
    }
  }
  // Running out of timed lines does not end the run, only `quit` does; a recorded script instead
  // quits after its last frame.
  return Outcome::Continue;
}

}  // namespace app
