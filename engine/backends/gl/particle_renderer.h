// GL backend: particle effects drawn.
// Implements: every live particle as a camera-facing quad of its size and colour with a soft round edge worked out
// in the shader (no texture), depth-tested against the scene but writing no depth; alpha-blended effects in one
// instanced draw and additive ones in another. Limits: ParticleBatch's capacity per frame; alpha-blended
// particles are sorted among themselves only. Depends on OpenGL 3.3 core / ES 3.0 through libepoxy.

#pragma once

#include <cstddef>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"
#include "engine/backends/gl/particle_batch.h"

namespace engine {

class Camera;
class ParticleEffects;

// Draws the engine's particles through a camera. Its instance buffer is sized once, at construction, so a frame
// allocates nothing, on the CPU or in GL.
class ParticleRenderer {
 public:
  // Needs a current GL context. Throws std::runtime_error when a shader fails.
  explicit ParticleRenderer(GlApi api, std::size_t capacity = ParticleBatch::kDefaultCapacity);

  // Expects the opaque scene drawn with its depth. Leaves depth testing on, depth writes on and blending off.
  void Draw(const ParticleEffects& effects, const Camera& camera);

  // The draw calls of the last Draw: one per blend mode that had particles.
  int DrawCalls() const { return drawCalls_; }

 private:
  void DrawInstances(std::size_t first, std::size_t count);

  ParticleBatch batch_;
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer corners_;
  GlBuffer instances_;
  GLint viewProjectionLocation_ = -1;
  GLint rightLocation_ = -1;
  GLint upLocation_ = -1;
  int drawCalls_ = 0;
};

}  // namespace engine
