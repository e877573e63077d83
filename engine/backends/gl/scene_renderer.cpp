// GL backend: the 3D view. (see scene_renderer.h)

#include "engine/backends/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/backends/gl/scene_shaders.h"
#include "engine/backends/gl/shadow_fit.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/scene_environment.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Renders the 3D view in a fixed order: shadow map, opaque meshes, sky, then blended meshes. Draw
// chooses between the multisampled target and the window's framebuffer, picks a shader variant by
// lighting and by who encodes sRGB, and walks one gathered list twice, once per blend kind. The
// members multisampled_, encodesSrgb_ and mesh_ carry those choices to the later steps, so
// UseMeshProgram must run before DrawBatches. FinishView must follow Draw, or a multisampled
// picture never reaches the window.
GLint Uniform(const GlProgram& program, const char* name) { return glGetUniformLocation(program.Name(), name); }

void SetVec3(GLint location, glm::vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void SetMat4(GLint location, const glm::mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value)); }

// Whether the default framebuffer turns linear output into sRGB itself (GL_FRAMEBUFFER_SRGB). GLES has no switch to
// leave the interface unencoded, so there the shaders always encode.
bool FramebufferEncodesSrgb(GlApi api) {
  if (api != GlApi::Core33) return false;
  // Starting from linear means that a query which writes nothing counts as no encoding.
  GLint encoding = GL_LINEAR;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                        &encoding);
  // A driver that cannot answer for its default framebuffer leaves an error, not an answer.
  while (glGetError() != GL_NO_ERROR) encoding = GL_LINEAR;
  return encoding == GL_SRGB;
}

// The way the sunlight travels; straight down when an environment leaves it at nothing.
glm::vec3 SunTravel(const SceneEnvironment& environment) {
  // The threshold avoids dividing by a length near 0. A direction of (0, -3, 4) has length 5 and
  // becomes (0, -0.6, 0.8).
  const float length = glm::length(environment.SunDirection);
  return length > 1e-6f ? environment.SunDirection / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

}  // namespace

// The rows of meshPrograms_ must follow the values of Lighting, and in each pair the variant that
// encodes in the shader comes second, because UseMeshProgram picks by index.
SceneRenderer::SceneRenderer(GlApi api)
    : framebufferEncodesSrgb_(FramebufferEncodesSrgb(api)),
      meshPrograms_{{MakeMeshProgram(api, kPerVertex, false), MakeMeshProgram(api, kPerVertex, true)},
                    {MakeMeshProgram(api, kPerPixel, false), MakeMeshProgram(api, kPerPixel, true)},
                    {MakeMeshProgram(api, kPerPixelShadowed, false), MakeMeshProgram(api, kPerPixelShadowed, true)}},
      skyPrograms_{MakeSkyProgram(api, false), MakeSkyProgram(api, true)},
      depthProgram_(MakeProgram(api, scene_shaders::kDepthVertex, scene_shaders::kDepthFragment)),
      skyVertexArray_(MakeVertexArray()),
      multisample_(api),
      shadowMap_(kShadowResolution) {
  depthViewProjection_ = Uniform(depthProgram_, "uViewProjection");
}

SceneRenderer::MeshProgram SceneRenderer::MakeMeshProgram(GlApi api, Lighting lighting, bool encodeSrgb) {
  // Indexed by the Lighting value, so the order must match the enumerators. Plain per-pixel
  // lighting is the case with no define.
  const char* const lightingDefine[kLightings] = {"#define VERTEX_LIGHTING\n", "", "#define SHADOWS\n"};
  const std::string defines = std::string(lightingDefine[lighting]) + (encodeSrgb ? "#define ENCODE_SRGB\n" : "");
  GlProgram p = MakeProgram(api, scene_shaders::kMeshVertex, scene_shaders::kMeshFragment, defines);
  // The names are matched to fields by position. A uniform that a variant does not use gets
  // location -1, which GL ignores when it is set, so callers need not ask which variant they hold.
  const MeshUniforms uniforms{Uniform(p, "uViewProjection"), Uniform(p, "uCameraPosition"), Uniform(p, "uTowardSun"),
                              Uniform(p, "uSunLight"), Uniform(p, "uAmbientSky"), Uniform(p, "uAmbientGround"),
                              Uniform(p, "uFogColour"), Uniform(p, "uFog"), Uniform(p, "uShininess"),
                              Uniform(p, "uHighlightExponent"), Uniform(p, "uEmissive"), Uniform(p, "uUnlit"),
                              Uniform(p, "uShadowMap"), Uniform(p, "uShadowViewProjection"),
                              Uniform(p, "uShadowNormalOffset"), Uniform(p, "uShadowFade")};
  // The locations were read before the program is moved from.
  return {std::move(p), uniforms};
}

SceneRenderer::SkyProgram SceneRenderer::MakeSkyProgram(GlApi api, bool encodeSrgb) {
  GlProgram p = MakeProgram(api, scene_shaders::kSkyVertex, scene_shaders::kSkyFragment,
                            encodeSrgb ? "#define ENCODE_SRGB\n" : "");
  const SkyUniforms uniforms{Uniform(p, "uInverseViewProjection"), Uniform(p, "uSkyTop"), Uniform(p, "uSkyHorizon")};
  return {std::move(p), uniforms};
}

// Returns the number of draw calls, shadow casters and sky included. If the multisampled target
// was used it is still bound on return, so further drawing lands there until FinishView.
int SceneRenderer::Draw(const RenderWorld& world, const SceneEnvironment& environment, const Camera& camera,
                        glm::ivec2 viewport, RenderQuality quality) {
  const Transform& eye = camera.GetTransform();
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 projection = camera.ProjectionMatrix();
  const bool shadows = quality == RenderQuality::High && environment.ShadowDistance > 0.0f;
  int drawCalls = 0;

  // A placeholder when shadows are off; UseMeshProgram then gets a null pointer instead.
  ShadowView shadowView{glm::mat4(1.0f), 0.0f};
  if (shadows) {
    shadowView = FitShadowView({eye.Position(), eye.Forward(), camera.fieldOfView, camera.Aspect(), camera.nearClip,
                                environment.ShadowDistance, SunTravel(environment), shadowMap_.Resolution()});
    // Must come before the multisampled target is bound, because the shadow pass ends by binding
    // framebuffer 0.
    drawCalls += DrawShadowMap(world, shadowView.viewProjection);
  }

  // Lower qualities never call Begin. If it returns false, the view goes straight to the window's
  // framebuffer at full size.
  multisampled_ = quality == RenderQuality::High && multisample_.Begin(viewport);
  encodesSrgb_ = multisampled_ ? multisample_.EncodesSrgb() : framebufferEncodesSrgb_;
  // From here on the viewport is the reduced one, so the pixel scale below also reflects the size
  // really drawn.
  if (multisampled_) viewport = multisample_.DrawSize();
  glViewport(0, 0, viewport.x, viewport.y);
  // glClear obeys the depth mask, so it has to be on first. Colour is not cleared, since the sky
  // fills what the opaque meshes leave.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (encodesSrgb_) glEnable(GL_FRAMEBUFFER_SRGB);

  // How many pixels one metre spans at a distance of one metre. A height of 540 and a field of
  // view of 60 degrees give 540 / (2 * tan 30°), about 468.
  const float pixelsPerMetre =
      static_cast<float>(viewport.y) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
  visible_.GatherVisible(world.MeshRenderers(), projection * view, eye.Position(), pixelsPerMetre);
  visibleInstances_.Upload(visible_.Instances());
  // High quality with a shadow distance of 0 falls to kPerPixel, the same as the quality between
  // Low and High.
  const Lighting lighting = quality == RenderQuality::Low ? kPerVertex : shadows ? kPerPixelShadowed : kPerPixel;
  UseMeshProgram(lighting, environment, projection * view, eye.Position(), shadows ? &shadowView : nullptr);

  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  drawCalls += DrawBatches(visible_, visibleInstances_, false);
  // The sky after the opaque meshes, so that only the pixels they left are shaded, and before what it shows through.
  DrawSky(environment, view, projection);
  ++drawCalls;
  // DrawSky left its own program in use and culling off, and DrawBatches sets uniforms on the
  // current program.
  glUseProgram(mesh_->program.Name());
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The framebuffer's alpha stays opaque so that screenshots and compositors see what is shown.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Blended meshes are tested against the opaque depth but leave none of their own, which would
  // hide blended surfaces drawn after them.
  glDepthMask(GL_FALSE);
  drawCalls += DrawBatches(visible_, visibleInstances_, true);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  // DrawBatches leaves the winding of its last batch; counter-clockwise is GL's default.
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
  // Off again so that later drawing is not encoded and Resolve copies the stored values unchanged.
  if (encodesSrgb_) glDisable(GL_FRAMEBUFFER_SRGB);
  glBindVertexArray(0);
  return drawCalls;
}

// Clearing the flag makes a second call do nothing until Draw sets it again.
void SceneRenderer::FinishView() {
  if (multisampled_) multisample_.Resolve();
  multisampled_ = false;
}

void SceneRenderer::UseMeshProgram(Lighting lighting, const SceneEnvironment& environment,
                                   const glm::mat4& viewProjection, glm::vec3 eye, const ShadowView* shadow) {
  // The flag says that GL encodes, so it selects variant 0, whose shader does not; encoding in
  // both places would brighten the picture twice.
  mesh_ = &meshPrograms_[lighting][encodesSrgb_ ? 0 : 1];
  glUseProgram(mesh_->program.Name());
  const MeshUniforms& uniforms = mesh_->uniforms;
  SetMat4(uniforms.viewProjection, viewProjection);
  SetVec3(uniforms.cameraPosition, eye);
  SetVec3(uniforms.towardSun, -SunTravel(environment));
  SetVec3(uniforms.sunLight, glm::vec3(environment.SunColour) * environment.SunIntensity);
  SetVec3(uniforms.ambientSky, glm::vec3(environment.AmbientSky) * environment.AmbientIntensity);
  SetVec3(uniforms.ambientGround, glm::vec3(environment.AmbientGround) * environment.AmbientIntensity);
  SetVec3(uniforms.fogColour, glm::vec3(environment.FogColour));
  // Passes the start and the inverse of the range: fog from 50 to 150 gives 50 and 0.01. The floor
  // keeps an end at or before the start from dividing by 0 or turning negative.
  glUniform2f(uniforms.fog, environment.FogStart, 1.0f / std::max(environment.FogEnd - environment.FogStart, 1e-3f));
  // The uniforms below matter only to the shadowed variant.
  if (!shadow) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
  glUniform1i(uniforms.shadowMap, 0);
  SetMat4(uniforms.shadowViewProjection, shadow->viewProjection);
  // One and a half shadow texels, so the offset grows with the coarseness of the map: a texel of
  // 0.04 gives 0.06.
  glUniform1f(uniforms.shadowNormalOffset, 1.5f * shadow->texelSize);
  // Shadows thin out over the last tenth of their reach rather than end at a line.
  glUniform2f(uniforms.shadowFade, 0.9f * environment.ShadowDistance,
              1.0f / std::max(0.1f * environment.ShadowDistance, 1e-3f));
}

int SceneRenderer::DrawShadowMap(const RenderWorld& world, const glm::mat4& lightViewProjection) {
  // Gathered against the light's view, not the camera's, because an object off screen can still
  // shadow something on it. The casters have their own list and buffer, apart from the visible
  // ones.
  casters_.GatherCasters(world.MeshRenderers(), lightViewProjection);
  casterInstances_.Upload(casters_.Instances());
  shadowMap_.BeginPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides cast, so that a plane or an open shape still shadows; the offset keeps surfaces off their own shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first factor grows with a triangle's slope as seen from the light, the second is a
  // constant, so surfaces at a grazing angle are pushed back further.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram_.Name());
  SetMat4(depthViewProjection_, lightViewProjection);
  int drawCalls = 0;
  for (const MeshBatch& batch : casters_.Batches()) {
    meshes_.Bind(batch.mesh, batch.detail, casterInstances_.Name(), batch.first);
    meshes_.Draw(batch.mesh, batch.detail, batch.count);
    ++drawCalls;
  }
  // Left on, the offset would also shift the depth of the meshes in the main view.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return drawCalls;
}

void SceneRenderer::DrawSky(const SceneEnvironment& environment, const glm::mat4& view, const glm::mat4& projection) {
  // At the far plane: it shows wherever the depth is still clear.
  glDepthFunc(GL_LEQUAL);
  // Stays off after this method; Draw wants it off for the blended meshes as well.
  glDepthMask(GL_FALSE);
  // The winding left by the last opaque batch may be either one, so culling could discard the sky
  // triangle.
  glDisable(GL_CULL_FACE);
  const SkyProgram& sky = skyPrograms_[encodesSrgb_ ? 0 : 1];
  glUseProgram(sky.program.Name());
  // Cutting the view down to its 3 by 3 part drops the translation, so the sky turns with the
  // camera but does not move as it travels.
  SetMat4(sky.uniforms.inverseViewProjection, glm::inverse(projection * glm::mat4(glm::mat3(view))));
  SetVec3(sky.uniforms.top, glm::vec3(environment.SkyTop));
  SetVec3(sky.uniforms.horizon, glm::vec3(environment.SkyHorizon));
  // Core GL needs a vertex array bound to draw, even though this one is given no attributes.
  glBindVertexArray(skyVertexArray_.Name());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
}

int SceneRenderer::DrawBatches(const DrawList& list, const InstanceBuffer& instances, bool blended) {
  int drawCalls = 0;
  for (const MeshBatch& batch : list.Batches()) {
    // The list holds both kinds; the skipped batches are drawn by the other of Draw's two calls.
    if (batch.blended != blended) continue;
    // The camera's view mirrors the left-handed world into GL's eye space, which turns outward faces clockwise;
    // a mirrored placement turns them back.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glUniform1f(mesh_->uniforms.shininess, batch.material->Shininess);
    // Maps shininess onto an exponential scale: 0 gives 2, 0.5 gives about 45 and 1 gives 1024.
    glUniform1f(mesh_->uniforms.highlightExponent, std::exp2(1.0f + 9.0f * batch.material->Shininess));
    SetVec3(mesh_->uniforms.emissive, batch.material->Emissive);
    glUniform1i(mesh_->uniforms.unlit, batch.material->Unlit ? 1 : 0);
    meshes_.Bind(batch.mesh, batch.detail, instances.Name(), batch.first);
    meshes_.Draw(batch.mesh, batch.detail, batch.count);
    ++drawCalls;
  }
  return drawCalls;
}

}  // namespace engine
