// GL backend: the unit meshes on the GPU. (see mesh_buffers.h)

#include "engine/backends/gl/mesh_buffers.h"

#include <cstddef>
#include <cstdint>

#include "engine/backends/gl/draw_list.h"
#include "engine/render/primitive_meshes.h"

namespace engine {

namespace {

// Uploads the primitive meshes to static GPU buffers once, then lets one instance buffer after
// another feed them at draw time. The constructor records in a vertex array what stays fixed: the
// per-vertex pointers, the index buffer, and which attributes advance per instance. The instance
// pointers are left to Bind, because the buffer and first instance are known only there. Draw
// names no buffers and relies on the vertex array Bind left current, so Bind must come first with
// the same mesh and detail.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The enumerator values index the five rows of meshes_, so they must lie in 0 to 4. A kind left
// out here would keep an index count of 0 and draw nothing.
constexpr std::array<PrimitiveMesh, 5> kMeshes{PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                               PrimitiveMesh::Capsule, PrimitiveMesh::Plane};

}  // namespace

MeshBuffers::MeshBuffers() {
  for (PrimitiveMesh kind : kMeshes) {
   for (int detail = 0; detail < kMeshDetails; ++detail) {
    Mesh& mesh = meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)];
    const MeshGeometry geometry = BuildPrimitiveMesh(kind, detail);
    mesh.vertexArray = MakeVertexArray();
    mesh.vertices = MakeBuffer();
    mesh.indices = MakeBuffer();
    // Kept because the geometry is dropped at the end of the iteration and Draw still needs its
    // length.
    mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(mesh.vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the bound vertex array, so binding it here is what
    // spares Bind from doing so.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(MeshAttribute::kPosition);
    // The pointer call captures the buffer now bound to GL_ARRAY_BUFFER, so the mesh's vertices
    // must still be bound here.
    glVertexAttribPointer(MeshAttribute::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(MeshAttribute::kNormal);
    glVertexAttribPointer(MeshAttribute::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(MeshAttribute::kModel + column);
      // A divisor of 1 advances the attribute once per instance instead of once per vertex. A
      // matrix fills one location per column, hence the loop.
      glVertexAttribDivisor(MeshAttribute::kModel + column, 1);
    }
    glEnableVertexAttribArray(MeshAttribute::kColour);
    glVertexAttribDivisor(MeshAttribute::kColour, 1);
    for (GLuint column = 0; column < 3; ++column) {
      glEnableVertexAttribArray(MeshAttribute::kNormalBasis + column);
      glVertexAttribDivisor(MeshAttribute::kNormalBasis + column, 1);
    }
   }
  }
  // Unbound so that a later index buffer binding cannot alter the last mesh's vertex array.
  glBindVertexArray(0);
}

// Nothing checks the range: detail must be from 0 to kMeshDetails - 1.
const MeshBuffers::Mesh& MeshBuffers::Of(PrimitiveMesh kind, int detail) const {
  return meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)];
}

void MeshBuffers::Bind(PrimitiveMesh kind, int detail, GLuint instances, int first) const {
  glBindVertexArray(Of(kind, detail).vertexArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
  constexpr GLsizei stride = sizeof(MeshInstance);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(MeshAttribute::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(MeshAttribute::kColour, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, colour)));
  for (GLuint column = 0; column < 3; ++column) {
    // Three floats are read but columns lie a vec4 apart, so column 2 starts 32 bytes in, not 24,
    // and the fourth float is skipped.
    glVertexAttribPointer(MeshAttribute::kNormalBasis + column, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, normalBasis) + column * sizeof(glm::vec4)));
  }
}

void MeshBuffers::Draw(PrimitiveMesh kind, int detail, int count) const {
  // With an index buffer bound, the null pointer means offset 0 into it. The index type must match
  // the 16-bit indices uploaded by the constructor.
  glDrawElementsInstanced(GL_TRIANGLES, Of(kind, detail).indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace engine
