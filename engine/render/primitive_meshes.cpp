#include "engine/render/primitive_meshes.h"

#include <array>
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int kMostSegments = 24;

// Segments round the y axis and rings from a pole to the equator of a sphere or a capsule cap.
struct Cut {
  int segments;
  int capRings;
};
constexpr std::array<Cut, kMeshDetails> kCuts{{{kMostSegments, 6}, {12, 3}, {8, 2}}};

class Builder {
 public:
  explicit Builder(Cut cut) : cut_(cut) {}
  const Cut& Cutting() const { return cut_; }
  std::uint16_t Vertex(glm::vec3 position, glm::vec3 normal) {
    geometry_.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<std::uint16_t>(geometry_.vertices.size() - 1);
  }
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { geometry_.indices.insert(geometry_.indices.end(), {a, b, c}); }
  // Corners in order round the outward normal (so that a, b, c and a, c, d face out).
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshGeometry Take() { return std::move(geometry_); }

 private:
  Cut cut_;
  MeshGeometry geometry_;
};

glm::vec3 Around(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

float SegmentAngle(int segment, int segments) {
  return glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
}

void AddBox(Builder& builder) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      // u × v = normal, so the corners below run round it.
      glm::vec3 u(0.0f);
      glm::vec3 v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f * side;
      const glm::vec3 centre = normal * 0.5f;
      builder.Quad(builder.Vertex(centre - u - v, normal), builder.Vertex(centre + u - v, normal),
                   builder.Vertex(centre + u + v, normal), builder.Vertex(centre - u + v, normal));
    }
  }
}

void AddPlane(Builder& builder) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // (0, 0, 1) × (1, 0, 1) is +y.
  builder.Quad(builder.Vertex({-0.5f, 0.0f, -0.5f}, up), builder.Vertex({-0.5f, 0.0f, 0.5f}, up),
               builder.Vertex({0.5f, 0.0f, 0.5f}, up), builder.Vertex({0.5f, 0.0f, -0.5f}, up));
}

// A flat disc closing a tube at height y, facing +y or -y.
void AddCap(Builder& builder, float y, float facing) {
  const glm::vec3 normal(0.0f, facing, 0.0f);
  const int segments = builder.Cutting().segments;
  const std::uint16_t centre = builder.Vertex({0.0f, y, 0.0f}, normal);
  std::array<std::uint16_t, kMostSegments + 1> rim{};
  for (int s = 0; s <= segments; ++s) {
    rim[static_cast<std::size_t>(s)] =
        builder.Vertex(Around(SegmentAngle(s, segments)) * 0.5f + glm::vec3(0.0f, y, 0.0f), normal);
  }
  for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
    // Angles grow from +z towards +x, so (centre, rim s, rim s + 1) faces +y.
    if (facing > 0.0f) {
      builder.Triangle(centre, rim[s], rim[s + 1]);
    } else {
      builder.Triangle(centre, rim[s + 1], rim[s]);
    }
  }
}

// Rings of a surface of revolution from bottom to top: radius, height and the y part of the normal there (its
// horizontal part points straight out, scaled so that the normal is unit length).
struct Ring {
  float radius;
  float y;
  float normalY;
};

void AddRevolution(Builder& builder, const std::vector<Ring>& rings) {
  const int segments = builder.Cutting().segments;
  std::vector<std::array<std::uint16_t, kMostSegments + 1>> ids(rings.size());
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const float horizontal = std::sqrt(std::max(0.0f, 1.0f - rings[r].normalY * rings[r].normalY));
    for (int s = 0; s <= segments; ++s) {
      const glm::vec3 out = Around(SegmentAngle(s, segments));
      ids[r][static_cast<std::size_t>(s)] = builder.Vertex(out * rings[r].radius + glm::vec3(0.0f, rings[r].y, 0.0f),
                                                           out * horizontal + glm::vec3(0.0f, rings[r].normalY, 0.0f));
    }
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
      const std::uint16_t a = ids[r][s], b = ids[r][s + 1], c = ids[r + 1][s + 1], d = ids[r + 1][s];
      // At a pole two corners coincide: keep the one triangle that has an area.
      if (rings[r].radius == 0.0f) {
        builder.Triangle(a, c, d);
      } else if (rings[r + 1].radius == 0.0f) {
        builder.Triangle(a, b, c);
      } else {
        builder.Quad(a, b, c, d);
      }
    }
  }
}

// The rings of a half sphere of diameter 1 about height centreY, below it (side -1) or above (+1), in rising
// order; the equator is left out when `withEquator` is false (a sphere's upper half shares the lower's).
void AddHemisphereRings(std::vector<Ring>& rings, int capRings, float centreY, float side, bool withEquator) {
  for (int i = 0; i <= capRings; ++i) {
    const int fromPole = side < 0.0f ? i : capRings - i;
    if (fromPole == capRings && !withEquator) continue;
    const float latitude =
        glm::half_pi<float>() * static_cast<float>(capRings - fromPole) / static_cast<float>(capRings);
    rings.push_back({fromPole == 0 ? 0.0f : 0.5f * std::cos(latitude), centreY + side * 0.5f * std::sin(latitude),
                     side * std::sin(latitude)});
  }
}

}  // namespace

MeshGeometry BuildPrimitiveMesh(PrimitiveMesh mesh, int detail) {
  Builder builder(kCuts[static_cast<std::size_t>(std::clamp(detail, 0, kMeshDetails - 1))]);
  switch (mesh) {
    case PrimitiveMesh::Box:
      AddBox(builder);
      break;
    case PrimitiveMesh::Plane:
      AddPlane(builder);
      break;
    case PrimitiveMesh::Cylinder:
      AddRevolution(builder, {{0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
      AddCap(builder, -0.5f, -1.0f);
      AddCap(builder, 0.5f, 1.0f);
      break;
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::Capsule: {
      // A capsule is a sphere pulled apart at its equator by a unit-high tube.
      const float halfTube = mesh == PrimitiveMesh::Capsule ? 0.5f : 0.0f;
      std::vector<Ring> rings;
      const int capRings = builder.Cutting().capRings;
      AddHemisphereRings(rings, capRings, -halfTube, -1.0f, true);
      AddHemisphereRings(rings, capRings, halfTube, 1.0f, mesh == PrimitiveMesh::Capsule);
      AddRevolution(builder, rings);
      break;
    }
  }
  return builder.Take();
}

glm::vec3 PrimitiveHalfExtents(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Capsule:
      return {0.5f, 1.0f, 0.5f};
    case PrimitiveMesh::Plane:
      return {0.5f, 0.0f, 0.5f};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::Cylinder:
      break;
  }
  return glm::vec3(0.5f);
}

}  // namespace engine
