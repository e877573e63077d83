#include "engine/render/camera.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/screen.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
  for (Camera* camera : EnabledCameras()) {
    if (camera->Owner().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

float Camera::Aspect() const {
  return Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  // The world is left-handed (z forward), GL's eye space right-handed (looking down -z): invert the camera's
  // placement, then flip z, so points land where WorldToScreenPoint puts them.
  const Transform& t = GetTransform();
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveRH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Transform& t = GetTransform();
  const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const float depth = local.z;
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * Aspect();
  if (depth == 0.0f) return {0.5f, 0.5f, 0.0f};
  // Points behind the camera project through the centre, mirrored, as conventional engines do.
  const float x = local.x / (depth * halfWidth);
  const float y = local.y / (depth * halfHeight);
  return {0.5f + 0.5f * x, 0.5f + 0.5f * y, depth};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
          viewport.z};
}

}  // namespace engine
