#include "engine/render/virtual_cameras.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/transform.h"

namespace engine {

VirtualCameras::VirtualCameras() { enabled_.reserve(8); }

void VirtualCameras::Add(VirtualCamera& camera) { enabled_.push_back(&camera); }

void VirtualCameras::Remove(VirtualCamera& camera) { std::erase(enabled_, &camera); }

void VirtualCameras::DriveMainCamera(float deltaTime) {
  VirtualCamera* followed = FirstActive();
  if (!followed) return;
  const Transform& view = followed->GetTransform();
  glm::vec3 position = view.Position();
  glm::quat rotation = view.Rotation();
  if (CameraNoise* noise = followed->Noise(); noise && noise->IsActiveAndEnabled()) {
    noise->Advance(deltaTime);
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
