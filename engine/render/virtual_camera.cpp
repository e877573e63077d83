/*
 * Links a virtual camera to the engine's VirtualCameras: enabling or disabling only marks the
 * current choice stale, and the next DriveMainCamera looks it up again.
 */
#include "engine/render/virtual_camera.h"

#include "engine/render/camera_noise.h"
#include "engine/runtime/engine.h"

namespace engine {

VirtualCamera* VirtualCamera::FirstActive(Engine& engine) { return engine.GetVirtualCameras().FirstActive(); }

CameraNoise* VirtualCamera::Noise() const { return Owner().GetComponent<CameraNoise>(); }

void VirtualCamera::OnEnable() { GetEngine().GetVirtualCameras().MarkChanged(); }

void VirtualCamera::OnDisable() { GetEngine().GetVirtualCameras().MarkChanged(); }

}  // namespace engine
