#pragma once

#include "engine/scene/object.h"

namespace engine {

class Engine;
class SceneObject;
class VirtualCamera;

// The engine's virtual cameras. Once a frame, after the tweens and the particle effects and before rendering,
// the first active one drives the main camera: its noise advances by the scaled frame delta, and the main
// camera takes its world pose plus the noise offset (position in the view's axes, rotation applied in them)
// and its field of view. Which camera is first is looked up again only after a virtual camera was enabled or
// disabled, never by a scan every frame.
class VirtualCameras {
 public:
  // What the main camera's projection can take; a virtual camera's own value is left as written.
  static constexpr float kNarrowestFieldOfView = 1.0f;
  static constexpr float kWidestFieldOfView = 179.0f;

  explicit VirtualCameras(Engine& engine) : engine_(engine) {}

  // The first enabled virtual camera on an active object: the loaded scenes in load order, each from its roots
  // in creation order, depth first. A scan, for set-up code. It goes by the objects' own active flags, so it
  // also finds a camera whose object is being activated together with the caller's but has not woken yet.
  VirtualCamera* FirstActive() const;
  void DriveMainCamera(float deltaTime);

  // Used by VirtualCamera when it is enabled or disabled.
  void MarkChanged() { changed_ = true; }

 private:
  static VirtualCamera* FirstActiveBelow(const SceneObject& object);

  Engine& engine_;
  Ref<VirtualCamera> followed_;
  bool changed_ = false;
};

}  // namespace engine
