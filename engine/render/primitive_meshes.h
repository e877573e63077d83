#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length, pointing out of the shape
};

// Triangles as index triples into the vertices; cross(b - a, c - a) of each points out of the shape.
struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

// How finely curved shapes are cut, from 0 (a ring of 24 segments, 6 rings from a pole to the equator) through 1
// (12 and 3) to kMeshDetails - 1 (8 and 2): a shape small on screen needs fewer triangles, and triangles are what a
// software renderer's one drawing thread pays for.
inline constexpr int kMeshDetails = 3;

// The unit shape a mesh renderer names, at the size mesh_renderer.h gives it. Curved shapes are smooth-shaded;
// flat faces have vertices of their own so that they shade flat. Boxes and planes are the same at every detail.
MeshGeometry BuildPrimitiveMesh(PrimitiveMesh mesh, int detail = 0);

// Half the size of the box around the unit shape, centred on its origin.
glm::vec3 PrimitiveHalfExtents(PrimitiveMesh mesh);

}  // namespace engine
