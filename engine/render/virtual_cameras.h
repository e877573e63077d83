#pragma once

#include <vector>

namespace engine {

class VirtualCamera;

// The engine's virtual cameras: those enabled on active objects, in the order they became so. Once a frame,
// after the tweens and the particle effects and before rendering, the first of them drives the main camera:
// its noise advances by the scaled frame delta, the main camera takes its world pose plus the noise offset
// (position in the view's axes, rotation applied in them), and its field of view.
class VirtualCameras {
 public:
  // What the main camera's projection can take; a virtual camera's own value is left as written.
  static constexpr float kNarrowestFieldOfView = 1.0f;
  static constexpr float kWidestFieldOfView = 179.0f;

  VirtualCameras();

  VirtualCamera* FirstActive() const { return enabled_.empty() ? nullptr : enabled_.front(); }
  void DriveMainCamera(float deltaTime);

  // Used by VirtualCamera.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);

 private:
  std::vector<VirtualCamera*> enabled_;
};

}  // namespace engine
