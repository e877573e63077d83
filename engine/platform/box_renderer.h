#pragma once

#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"
#include "engine/platform/gl_objects.h"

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
