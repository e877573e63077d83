/*
 * Turns raw finger events into one touch list per frame. Press, move, release and cancel only
 * update finger records and set pending flags; Sample then reads those flags, gives each shown
 * finger one phase and rebuilds the list. A record outlives its release until Ended or Canceled
 * has been shown, so a finger id can briefly have several records, which are shown one after
 * another.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

// The newest record of a finger that is still down (an ending record may linger until its Ended was shown).
Input::Finger* Input::FindFinger(int fingerId) {
  for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it) {
    if (it->id == fingerId && !it->endPending && !it->cancelPending) return &*it;
  }
  return nullptr;
}

void Input::PressFinger(int fingerId, glm::vec2 position) {
  // The observer is told before the duplicate check, so it also hears presses that change nothing
  // here.
  Notify(fingerId, TouchPhase::Began, position);
  if (FindFinger(fingerId)) return;  // already down
  Finger finger;
  finger.id = fingerId;
  finger.position = position;
  finger.sampledPosition = position;
  finger.beganPending = true;
  fingers_.push_back(finger);
}

void Input::MoveFinger(int fingerId, glm::vec2 position) {
  Notify(fingerId, TouchPhase::Moved, position);
  if (Finger* finger = FindFinger(fingerId)) finger->position = position;
}

void Input::ReleaseFinger(int fingerId) {
  Notify(fingerId, TouchPhase::Ended);
  if (Finger* finger = FindFinger(fingerId)) finger->endPending = true;
}

void Input::CancelFinger(int fingerId) {
  Notify(fingerId, TouchPhase::Canceled);
  if (Finger* finger = FindFinger(fingerId)) finger->cancelPending = true;
}

void Input::Sample() {
  // Fingers that ended or were cancelled in the previous frame leave the list now.
  for (const Touch& touch : touches_) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // Only a reported record goes: a new press of the same finger is still unreported behind the
      // old one and must survive.
      fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                    [&](const Finger& f) { return f.id == touch.fingerId && f.reported; }),
                     fingers_.end());
    }
  }
  touches_.clear();
  pointerDelta_ = glm::vec2(0.0f);
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    Finger& finger = fingers_[i];
    // A finger pressed again before its last lift was shown waits for that lift to leave the list.
    const bool shadowed = std::any_of(fingers_.begin(), fingers_.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const Finger& earlier) { return earlier.id == finger.id; });
    if (shadowed) continue;
    Touch touch;
    touch.fingerId = finger.id;
    touch.position = finger.position;
    touch.deltaPosition = finger.position - finger.sampledPosition;
    // Began is tested first and leaves endPending set, which spreads a quick tap over two frames.
    // Two taps of one finger within a single frame show as Began, Ended, Began, Ended over four
    // samplings.
    if (finger.beganPending) {
      touch.phase = TouchPhase::Began;
      // Movement between the press and this sampling is already in the position, so a new touch
      // reports none.
      touch.deltaPosition = glm::vec2(0.0f);
      finger.beganPending = false;
    } else if (finger.cancelPending) {
      touch.phase = TouchPhase::Canceled;
    } else if (finger.endPending) {
      touch.phase = TouchPhase::Ended;
    } else if (touch.deltaPosition != glm::vec2(0.0f)) {
      touch.phase = TouchPhase::Moved;
    } else {
      touch.phase = TouchPhase::Stationary;
    }
    finger.reported = true;
    finger.sampledPosition = finger.position;
    if (finger.id == 0) pointerDelta_ = touch.deltaPosition;
    touches_.push_back(touch);
  }
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return pointerDelta_.x * kAxisPerPixel;
  if (name == "Mouse Y") return pointerDelta_.y * kAxisPerPixel;
  return 0.0f;
}

bool Input::IsPointerOverUI(std::optional<int> fingerId) const {
  // A forced false also wins, because the test is whether an answer is set, not its value.
  if (forcedOverUI_) return *forcedOverUI_;
  return overUITest_ ? overUITest_(fingerId) : false;
}

void Input::Vibrate() {
  ++vibrations_;
  // An observer must not add or remove observers from inside its call, as that would change the
  // vector being walked.
  for (const auto& [id, observer] : vibrationObservers_) observer();
}

Input::VibrationObserverId Input::AddVibrationObserver(std::function<void()> observer) {
  const VibrationObserverId id = nextVibrationObserverId_++;
  vibrationObservers_.emplace_back(id, std::move(observer));
  return id;
}

void Input::RemoveVibrationObserver(VibrationObserverId id) {
  std::erase_if(vibrationObservers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
