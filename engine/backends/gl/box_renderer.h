// GL backend: colliders drawn as boxes.
// Implements: a stand-in look of every active collider as a flat-shaded box coloured by tag. Limits: no
// meshes, no lighting beyond a fixed direction. Depends on OpenGL 3.3 core / ES 3.0 through libepoxy.

#pragma once

#include <glm/glm.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"

namespace engine {

class Camera;
class Engine;

// A stand-in look for levels until meshes exist: every active box, sphere and capsule collider of the loaded
// scenes as a flat-shaded box around it, coloured by its object's tag, or by its layer when it has none.
class BoxRenderer {
 public:
  // Needs a current GL context.
  explicit BoxRenderer(GlApi api);

  // Expects depth testing on.
  void Draw(const Engine& engine, const Camera& camera);

 private:
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GLint modelViewProjectionLocation_ = -1;
  GLint normalMatrixLocation_ = -1;
  GLint colourLocation_ = -1;
};

}  // namespace engine
