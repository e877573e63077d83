#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// Smooth, seeded shake of a virtual camera's view: six independent noise curves (position along the view's
// right, up and forward axes; pitch, yaw and roll) scaled by the authored profile and the two gains. The gains
// are named as the game names them. At gains 1 the default profile is a gentle hand-held sway: up to 2 degrees
// of pitch and yaw, 0.5 of roll and 3 cm of drift, at about half a cycle per second. Gains of 0 give no offset.
//
// The engine advances the noise of the virtual camera it follows, once a frame by the scaled delta
// (see VirtualCameras). Frequency changes take effect smoothly: the noise time accumulates, it is never
// recomputed from the clock.
class CameraNoise final : public Component {
 public:
  float AmplitudeGain = 1.0f;
  float FrequencyGain = 1.0f;

  glm::vec3 PositionAmplitude{0.03f, 0.03f, 0.01f};  // metres along the view's right, up and forward axes
  glm::vec3 RotationAmplitude{2.0f, 2.0f, 0.5f};     // degrees of pitch (x), yaw (y) and roll (z)
  float Frequency = 0.5f;                            // noise cycles per second at FrequencyGain 1
  int Seed = 0;

  // Moves along the curves by deltaTime × Frequency × FrequencyGain.
  void Advance(float deltaTime);
  // In the view's own axes.
  glm::vec3 PositionOffset() const;
  // Euler degrees, applied in the view's own axes.
  glm::vec3 RotationOffset() const;

 private:
  glm::vec3 Curves(int first) const;

  double time_ = 0.0;  // in noise cycles
};

}  // namespace engine
