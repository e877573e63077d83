// GL backend: the unit meshes on the GPU.
// Implements: one vertex array per primitive mesh and detail (positions, normals, triangle indices) made once, and the
// per-instance attributes read from an instance buffer. Limits: the instance attributes are pointed at a batch's
// first instance before each draw (no base-instance draws in GL 3.3 / ES 3.0). Depends on libepoxy.

#pragma once

#include <array>

#include "engine/backends/gl/gl_objects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"

namespace engine {

// Attribute locations the mesh shaders declare.
struct MeshAttribute {
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kModel = 2;  // four columns: 2 to 5
  static constexpr GLuint kColour = 6;
  static constexpr GLuint kNormalBasis = 7;  // three columns: 7 to 9
};

class MeshBuffers {
 public:
  // Needs a current GL context.
  MeshBuffers();

  // Binds the mesh's vertex array at `detail` (see primitive_meshes.h) with its instance attributes reading
  // `instances` from instance `first` on.
  void Bind(PrimitiveMesh mesh, int detail, GLuint instances, int first) const;
  // Draws `count` instances of the bound mesh.
  void Draw(PrimitiveMesh mesh, int detail, int count) const;

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
  };
  const Mesh& Of(PrimitiveMesh mesh, int detail) const;

  std::array<std::array<Mesh, kMeshDetails>, 5> meshes_;
};

}  // namespace engine
