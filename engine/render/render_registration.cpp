/*
 * Ties the names used in content files to the members of the render components, the Material asset
 * and the PrimitiveMesh enum. One function hands the registry a chain of calls per type, each
 * pairing a string with a member pointer or an enum value. The strings are independent of the C++
 * names, as with "Mesh" for `mesh`, so renaming a member leaves existing content readable, while
 * changing a string changes what content must write.
 */
#include "engine/render/render_registration.h"

#include "engine/content/registry.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/decal_fade.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_environment.h"
#include "engine/render/virtual_camera.h"

namespace engine {

void RegisterRenderComponents(content::Registry& registry) {
  registry.Component<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
  // The value is registered without a range; VirtualCameras clamps it when copying it to the main
  // camera, so 200 written here drives that camera at 179.
  registry.Component<VirtualCamera>("VirtualCamera").Field("fieldOfView", &VirtualCamera::fieldOfView);
  registry.Component<CameraNoise>("CameraNoise")
      .Field("AmplitudeGain", &CameraNoise::AmplitudeGain)
      .Field("FrequencyGain", &CameraNoise::FrequencyGain)
      .Field("PositionAmplitude", &CameraNoise::PositionAmplitude)
      .Field("RotationAmplitude", &CameraNoise::RotationAmplitude)
      .Field("Frequency", &CameraNoise::Frequency)
      .Field("Seed", &CameraNoise::Seed);

  // These pairs are written by hand, so a shape added to PrimitiveMesh needs its own pair here
  // before content can name it.
  registry.Enum<PrimitiveMesh>("PrimitiveMesh", {{"Box", PrimitiveMesh::Box},
                                                 {"Sphere", PrimitiveMesh::Sphere},
                                                 {"Cylinder", PrimitiveMesh::Cylinder},
                                                 {"Capsule", PrimitiveMesh::Capsule},
                                                 {"Plane", PrimitiveMesh::Plane}});
  registry.DataAsset<Material>("Material")
      .Field("Colour", &Material::Colour)
      .Field("Shininess", &Material::Shininess)
      .Field("Emissive", &Material::Emissive)
      .Field("Unlit", &Material::Unlit);
  // Only the material is marked required: its default is a null pointer, whereas the other three
  // fields start with usable values.
  registry.Component<MeshRenderer>("MeshRenderer")
      .Field("Mesh", &MeshRenderer::mesh)
      .Field("Material", &MeshRenderer::material, content::kRequired)
      .Field("Tint", &MeshRenderer::tint)
      .Field("CastShadows", &MeshRenderer::castShadows);
  // The authored alpha and the elapsed time are left out because they are run-time state, not
  // settings.
  registry.Component<DecalFade>("DecalFade")
      .Field("Lifetime", &DecalFade::Lifetime)
      .Field("FadeTime", &DecalFade::FadeTime);
  registry.Component<SceneEnvironment>("SceneEnvironment")
      .Field("SkyTop", &SceneEnvironment::SkyTop)
      .Field("SkyHorizon", &SceneEnvironment::SkyHorizon)
      .Field("AmbientSky", &SceneEnvironment::AmbientSky)
      .Field("AmbientGround", &SceneEnvironment::AmbientGround)
      .Field("AmbientIntensity", &SceneEnvironment::AmbientIntensity)
      .Field("SunDirection", &SceneEnvironment::SunDirection)
      .Field("SunColour", &SceneEnvironment::SunColour)
      .Field("SunIntensity", &SceneEnvironment::SunIntensity)
      .Field("FogColour", &SceneEnvironment::FogColour)
      .Field("FogStart", &SceneEnvironment::FogStart)
      .Field("FogEnd", &SceneEnvironment::FogEnd)
      .Field("ShadowDistance", &SceneEnvironment::ShadowDistance);
}

}  // namespace engine
