#pragma once

#include "engine/scene/component.h"

namespace engine {

class CameraNoise;
class Engine;

// Where the main camera looks from: while this is the first active virtual camera (see VirtualCameras), the
// main camera takes this object's world position and rotation, plus the offset of the CameraNoise beside it,
// and this field of view.
class VirtualCamera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees

  // The first virtual camera enabled on an active object of the loaded scenes, or null (VirtualCameras::FirstActive).
  static VirtualCamera* FirstActive(Engine& engine);
  // The noise component on this camera's object, or null.
  CameraNoise* Noise() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
