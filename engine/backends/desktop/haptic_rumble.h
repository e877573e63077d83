// Desktop backend: vibration.
// Implements: the input's vibrations as a rumble on the first SDL haptic device, or else on the first game
// controller that can rumble. Limits: one device, fixed strength and length; silent without one. Depends on
// SDL2.

#pragma once

#include <memory>

namespace engine {

class Input;

// Plays the input's vibrations as a short rumble on the first haptic device SDL finds, or, without one, on the
// first game controller that rumbles. Without either vibrations stay silent, which it says once when made.
class HapticRumble {
 public:
  explicit HapticRumble(Input& input);
  ~HapticRumble();
  HapticRumble(const HapticRumble&) = delete;
  HapticRumble& operator=(const HapticRumble&) = delete;

  bool HasDevice() const;

  static constexpr float kStrength = 0.75f;
  static constexpr unsigned kMilliseconds = 200;

 private:
  struct Device;
  // Shared with the input's observer, which outlives this object and must then do nothing.
  std::shared_ptr<Device> device_;
};

}  // namespace engine
