/*
 * Chooses the virtual camera to follow and copies its pose and field of view to the main camera.
 * DriveMainCamera walks the scene trees again only after MarkChanged; otherwise it reuses
 * followed_, checking it for null on each call.
 */
#include "engine/render/virtual_cameras.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/runtime/engine.h"

namespace engine {

VirtualCamera* VirtualCameras::FirstActive() const {
  for (const Scene* scene : engine_.LoadedScenes()) {
    for (const SceneObject* root : engine_.RootObjects(*scene)) {
      if (VirtualCamera* found = FirstActiveBelow(*root)) return found;
    }
  }
  return nullptr;
}

VirtualCamera* VirtualCameras::FirstActiveBelow(const SceneObject& object) {
  // An inactive object rules out its whole subtree, so its children are not visited.
  if (!object.ActiveSelf()) return nullptr;
  for (const auto& component : object.Components()) {
    auto* camera = dynamic_cast<VirtualCamera*>(component.get());
    if (camera && camera->IsAlive() && camera->Enabled()) return camera;
  }
  for (const Transform* child : object.GetTransform().Children()) {
    if (VirtualCamera* found = FirstActiveBelow(child->Owner())) return found;
  }
  return nullptr;
}

void VirtualCameras::DriveMainCamera(float deltaTime) {
  if (changed_) {
    changed_ = false;
    followed_ = FirstActive();
  }
  VirtualCamera* followed = followed_.Get();
  if (!followed) return;
  const Transform& view = followed->GetTransform();
  glm::vec3 position = view.Position();
  glm::quat rotation = view.Rotation();
  if (CameraNoise* noise = followed->Noise(); noise && noise->IsActiveAndEnabled()) {
    // The noise advances before the main camera is looked up, so its time runs on even while there
    // is none.
    noise->Advance(deltaTime);
    // This must come before the rotation changes, or the noise's own turn would also swing the
    // position offset.
    position += rotation * noise->PositionOffset();
    rotation = rotation * QuatFromEuler(noise->RotationOffset());
  }
  Camera* main = Camera::Main();
  if (!main) return;
  Transform& placed = main->GetTransform();
  // A virtual camera on the main camera or below it would chase its own noisy pose, frame after frame.
  if (view.IsChildOf(placed)) return;
  placed.SetPositionAndRotation(position, rotation);
  main->fieldOfView = std::clamp(followed->fieldOfView, kNarrowestFieldOfView, kWidestFieldOfView);
}

}  // namespace engine
