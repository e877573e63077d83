#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Stationary;
  glm::vec2 position{0.0f};       // pixels, origin bottom left
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
};

// A raw finger event as it reached the input: Began (a press), Moved, Ended (a release) or Canceled; the position
// for Began and Moved.
struct FingerEvent {
  int fingerId = 0;
  TouchPhase stage = TouchPhase::Began;
  glm::vec2 position{0.0f};
};

// The touch list as the game sees it, rebuilt once per frame from raw finger events (from the platform, a test or
// a script). A press and a release within one frame show as Began this frame and Ended the next.
// On a desktop the mouse is finger 0.
class Input {
 public:
  // Raw events; they take effect at the next sampling.
  void PressFinger(int fingerId, glm::vec2 position);
  void MoveFinger(int fingerId, glm::vec2 position);
  void ReleaseFinger(int fingerId);
  void CancelFinger(int fingerId);

  // Hears every raw event as it arrives, also one the input then ignores (a second press of a finger that is
  // down): fed the same events again, an input shows the same touches. One observer; empty removes it.
  void SetFingerEventObserver(std::function<void(const FingerEvent&)> observer) {
    fingerEventObserver_ = std::move(observer);
  }

  // Called by the frame loop once per frame.
  void Sample();

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  // "Mouse X" / "Mouse Y": the pointer's (finger 0's) movement this frame, in pixels times kAxisPerPixel.
  float GetAxis(std::string_view name) const;
  static constexpr float kAxisPerPixel = 0.1f;

  // Whether the pointer of `fingerId` (or the default pointer) is over an interface element. The interface's
  // event system installs the test; a forced answer (tests, scripts) takes precedence.
  bool IsPointerOverUI(std::optional<int> fingerId = std::nullopt) const;
  void SetPointerOverUITest(std::function<bool(std::optional<int>)> test) { overUITest_ = std::move(test); }
  void ForcePointerOverUI(std::optional<bool> answer) { forcedOverUI_ = answer; }

  // Vibrates the device once; observers (a haptic device, a tracer) hear of it.
  void Vibrate();
  int VibrationCount() const { return vibrations_; }
  using VibrationObserverId = std::uint64_t;
  VibrationObserverId AddVibrationObserver(std::function<void()> observer);
  void RemoveVibrationObserver(VibrationObserverId id);

 private:
  struct Finger {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 sampledPosition{0.0f};
    bool beganPending = false;
    bool endPending = false;
    bool cancelPending = false;
    bool reported = false;  // Began was already shown
  };
  Finger* FindFinger(int fingerId);
  void Notify(int fingerId, TouchPhase stage, glm::vec2 position = glm::vec2(0.0f)) {
    if (fingerEventObserver_) fingerEventObserver_(FingerEvent{fingerId, stage, position});
  }

  std::vector<Finger> fingers_;  // in the order they touched
  std::vector<Touch> touches_;
  glm::vec2 pointerDelta_{0.0f};
  std::function<void(const FingerEvent&)> fingerEventObserver_;
  std::function<bool(std::optional<int>)> overUITest_;
  std::optional<bool> forcedOverUI_;
  int vibrations_ = 0;
  std::vector<std::pair<VibrationObserverId, std::function<void()>>> vibrationObservers_;
  VibrationObserverId nextVibrationObserverId_ = 1;
};

}  // namespace engine
