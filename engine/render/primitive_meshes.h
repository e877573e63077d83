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

// The unit shape a mesh renderer names, at the size mesh_renderer.h gives it. Curved shapes are smooth-shaded
// (a ring of 24 segments); flat faces have vertices of their own so that they shade flat.
MeshGeometry BuildPrimitiveMesh(PrimitiveMesh mesh);

// Half the size of the box around the unit shape, centred on its origin.
glm::vec3 PrimitiveHalfExtents(PrimitiveMesh mesh);

}  // namespace engine
