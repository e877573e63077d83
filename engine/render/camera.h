#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A perspective camera looking along its object's forward axis. The main camera is the first enabled, active
// camera whose object is tagged "MainCamera".
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  static Camera* Main();

  float Aspect() const;
  // For OpenGL: the view turns the engine's forward (+z) into -z; the projection is right-handed.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  // x and y from 0 to 1 across the visible area (origin bottom left), z the distance along the forward axis.
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  // The same in pixels.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
