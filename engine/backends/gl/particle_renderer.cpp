// GL backend: particle effects drawn. (see particle_renderer.h)

#include "engine/backends/gl/particle_renderer.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/effects/particle_effects.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// Draws particles as camera-facing quads, expanding four shared corners per instance in the vertex
// shader. Draw takes the camera's axes from the view matrix, lets the batch filter, sort and pack
// the particles, and uploads the result in one go. DrawInstances then runs over two adjacent
// ranges of that buffer, alpha-blended first and additive second. It relies on the vertex array
// and instance buffer that Draw has bound, and the two ranges differ only in blend function.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAndSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vOffset;
out vec4 vColour;
void main() {
  vOffset = aCorner * 2.0;
  vColour = aColour;
  vec3 world = aCentreAndSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreAndSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength at the centre, fading smoothly to nothing at the quad's inscribed circle.
constexpr const char* kFragmentShader = R"(
in vec2 vOffset;
in vec4 vColour;
out vec4 fragColour;
void main() {
  float r2 = dot(vOffset, vOffset);
  if (r2 >= 1.0) discard;
  float falloff = (1.0 - r2) * (1.0 - r2);
  fragColour = vec4(vColour.rgb, vColour.a * falloff);
}
)";

// A triangle strip of the unit quad around the origin.
constexpr std::array<glm::vec2, 4> kCorners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}};

// 32 bytes: position and size fill the first 16, colour the other 16.
constexpr GLsizei kStride = sizeof(ParticleInstance);

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

// The batch and the GL instance buffer get the same capacity, which is what keeps the upload in
// Draw within the buffer.
ParticleRenderer::ParticleRenderer(GlApi api, std::size_t capacity)
    : batch_(capacity),
      program_(MakeProgram(api, kVertexShader, kFragmentShader)),
      vertexArray_(MakeVertexArray()),
      corners_(MakeBuffer()),
      instances_(MakeBuffer()) {
  viewProjectionLocation_ = glGetUniformLocation(program_.Name(), "uViewProjection");
  rightLocation_ = glGetUniformLocation(program_.Name(), "uRight");
  upLocation_ = glGetUniformLocation(program_.Name(), "uUp");

  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), Offset(0));

  glBindBuffer(GL_ARRAY_BUFFER, instances_.Name());
  // Null data reserves the storage without filling it; Draw writes the contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(ParticleInstance)), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(1);
  // One value per particle, shared by its four corners. The pointers for locations 1 and 2 are set
  // in DrawInstances, since they depend on the range drawn.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

void ParticleRenderer::Draw(const ParticleEffects& effects, const Camera& camera) {
  drawCalls_ = 0;
  const glm::mat4 view = camera.ViewMatrix();
  // The view's rows are the camera's axes in world space; its inverse's last column is the eye.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  // The camera looks down negative z in eye space, so the third row points backwards and is
  // negated.
  const glm::vec3 forward = -glm::vec3(view[0][2], view[1][2], view[2][2]);
  const glm::vec3 eye(glm::inverse(view)[3]);
  batch_.Fill(effects.Active(), eye, forward);
  // Nothing in GL has been touched yet, and the draw call count is already 0.
  if (batch_.All().empty()) return;

  const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
  glUseProgram(program_.Name());
  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(rightLocation_, 1, glm::value_ptr(right));
  glUniform3fv(upLocation_, 1, glm::value_ptr(up));
  glBindVertexArray(vertexArray_.Name());
  // Needed twice: for the upload, and for the pointers DrawInstances sets, which capture the
  // buffer bound here.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Name());
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch_.All().size_bytes()), batch_.All().data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Quads are still hidden by the scene, but do not cut into one another where they overlap.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The framebuffer's alpha stays opaque, as the interface keeps it.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  DrawInstances(0, batch_.Alpha().size());
  // The destination factor is 1, so colours are summed and the order of these particles makes no
  // difference. Their range starts where the alpha-blended one ends.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  DrawInstances(batch_.Alpha().size(), batch_.Additive().size());

  glDisable(GL_BLEND);
  // The mask also governs glClear, so a depth clear would do nothing while it is off.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void ParticleRenderer::DrawInstances(std::size_t first, std::size_t count) {
  // Keeps a blend mode without particles out of the draw call count.
  if (count == 0) return;
  // GLES 3.0 has no base instance: the instance attributes start at the first particle instead.
  const std::size_t start = first * sizeof(ParticleInstance);
  // Four floats from position on take in the size as w, as the shader's aCentreAndSize expects.
  // For first = 100 the range starts at byte 3200, and its colours at 3216.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, Offset(start + offsetof(ParticleInstance, position)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, Offset(start + offsetof(ParticleInstance, colour)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  ++drawCalls_;
}

}  // namespace engine
