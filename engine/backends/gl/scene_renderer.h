// GL backend: the 3D view.
// Implements: a frame of the render world's mesh renderers through a camera: the sun's shadow map (high quality
// only), opaque batches, the sky gradient behind them where they left the far plane, then blended ones without
// depth writes; one instanced draw per batch, multisampled (and drawn at three quarters of the size) at high quality. Limits: one directional light;
// primitive meshes only. Depends on libepoxy.

#pragma once

#include <glm/glm.hpp>

#include "engine/backends/gl/draw_list.h"
#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"
#include "engine/backends/gl/instance_buffer.h"
#include "engine/backends/gl/mesh_buffers.h"
#include "engine/backends/gl/multisample_target.h"
#include "engine/backends/gl/shadow_fit.h"
#include "engine/backends/gl/shadow_map.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class RenderWorld;
class SceneEnvironment;

class SceneRenderer {
 public:
  static constexpr int kShadowResolution = 1024;

  // Needs the window's GL context current, its default framebuffer bound. Throws std::runtime_error when a shader
  // fails.
  explicit SceneRenderer(GlApi api);

  // Draws the view at `viewport` (its colour is all covered, its depth cleared here; at high quality into an
  // offscreen multisampled framebuffer a little smaller, see multisample_target.h) and returns the number of draw calls. The view's framebuffer stays bound
  // with its depth, so that what is drawn last in the view (particles) is tested against the scene, until
  // FinishView puts it into the default framebuffer. Leaves depth testing, culling and blending off.
  int Draw(const RenderWorld& world, const SceneEnvironment& environment, const Camera& camera, glm::ivec2 viewport,
           RenderQuality quality);
  void FinishView();

 private:
  struct MeshUniforms {
    GLint viewProjection, cameraPosition, towardSun, sunLight, ambientSky, ambientGround, fogColour, fog, shininess,
        highlightExponent, emissive, unlit, shadowMap, shadowViewProjection, shadowNormalOffset, shadowFade;
  };
  // How the mesh program lights: per vertex without highlights (low quality), or per pixel with or without the
  // shadow map.
  enum Lighting { kPerVertex, kPerPixel, kPerPixelShadowed, kLightings };
  struct MeshProgram {
    GlProgram program;
    MeshUniforms uniforms;
  };
  struct SkyUniforms {
    GLint inverseViewProjection, top, horizon;
  };
  struct SkyProgram {
    GlProgram program;
    SkyUniforms uniforms;
  };
  static MeshProgram MakeMeshProgram(GlApi api, Lighting lighting, bool encodeSrgb);
  static SkyProgram MakeSkyProgram(GlApi api, bool encodeSrgb);

  // Chooses this frame's mesh program and sets its uniforms that hold for the whole frame; `shadow` null draws no
  // shadows.
  void UseMeshProgram(Lighting lighting, const SceneEnvironment& environment, const glm::mat4& viewProjection, glm::vec3 eye,
                        const ShadowView* shadow);
  int DrawShadowMap(const RenderWorld& world, const glm::mat4& lightViewProjection);
  void DrawSky(const SceneEnvironment& environment, const glm::mat4& view, const glm::mat4& projection);
  // The opaque batches or the blended ones, with the mesh program and its per-frame uniforms in place.
  int DrawBatches(const DrawList& list, const InstanceBuffer& instances, bool blended);

  bool framebufferEncodesSrgb_;  // the window's
  bool encodesSrgb_ = false;     // this frame's target
  bool multisampled_ = false;    // this frame's view is drawn offscreen
  // Indexed by [lighting][encodes sRGB]; the sky's by whether it encodes.
  MeshProgram meshPrograms_[kLightings][2];
  SkyProgram skyPrograms_[2];
  const MeshProgram* mesh_ = nullptr;  // this frame's
  GlProgram depthProgram_;
  GLint depthViewProjection_ = -1;
  GlVertexArray skyVertexArray_;
  MultisampleTarget multisample_;
  MeshBuffers meshes_;
  ShadowMap shadowMap_;
  DrawList visible_;
  DrawList casters_;
  InstanceBuffer visibleInstances_;
  InstanceBuffer casterInstances_;
};

}  // namespace engine
