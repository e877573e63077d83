/*
 * Builds each primitive mesh at each detail level and checks its geometry: triangles wind
 * outwards, the surface has no holes, and the vertices fill the size the engine states for the
 * shape. A table tells the tests which shapes are closed and, for the round ones, how to measure a
 * point's distance from the true surface. Two plain tests outside the table check the stated sizes
 * and how triangle counts fall with detail.
 */
#include "engine/render/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

using engine::MeshGeometry;
using engine::PrimitiveMesh;

struct Shape {
  const char* name;
  PrimitiveMesh mesh;
  // A closed shape may have no open edge at all; an open one may have them on its rim.
  bool closed;
  // How far a point of the surface lies from the shape's core (its centre or, for a capsule, its axis segment),
  // zero on the surface; none for shapes with flat parts.
  float (*offSurface)(glm::vec3);
};

float OffSphere(glm::vec3 p) { return std::abs(glm::length(p) - 0.5f); }
float OffCapsule(glm::vec3 p) {
  // Clamping y gives the nearest point of the axis segment from -0.5 to 0.5. The pole (0, 1, 0)
  // maps to (0, 0.5, 0), a distance of 0.5 and thus exactly on the surface.
  const glm::vec3 onAxis(0.0f, std::clamp(p.y, -0.5f, 0.5f), 0.0f);
  return std::abs(glm::length(p - onAxis) - 0.5f);
}

const Shape kShapes[] = {
    {"Box", PrimitiveMesh::Box, true, nullptr},
    {"Sphere", PrimitiveMesh::Sphere, true, OffSphere},
    {"Cylinder", PrimitiveMesh::Cylinder, true, nullptr},
    {"Capsule", PrimitiveMesh::Capsule, true, OffCapsule},
    {"Plane", PrimitiveMesh::Plane, false, nullptr},
};

// Every shape at every detail.
class PrimitiveMeshTest : public testing::TestWithParam<std::tuple<Shape, int>> {
 protected:
  const Shape& Param() const { return std::get<0>(GetParam()); }
  MeshGeometry Build() const { return engine::BuildPrimitiveMesh(Param().mesh, std::get<1>(GetParam())); }
};

using Point = std::tuple<long, long, long>;

// Seam vertices are repeated with their own normals: compare corners by where they are.
Point Weld(glm::vec3 p) {
  // Rounding to a grid of 0.0001 gives seam vertices the same key even when their coordinates
  // differ in the last bits: 0.5 and 0.50000006 both become 5000. The whole numbers also order
  // well as map keys.
  const auto snap = [](float v) { return std::lround(v * 1e4f); };
  return {snap(p.x), snap(p.y), snap(p.z)};
}

glm::vec3 Corner(const MeshGeometry& g, std::size_t triangle, int corner) {
  return g.vertices[g.indices[triangle * 3 + static_cast<std::size_t>(corner)]].position;
}

TEST_P(PrimitiveMeshTest, FacesPointOutOfTheShapeAndAgreeWithTheNormals) {
  const MeshGeometry g = Build();
  ASSERT_EQ(g.indices.size() % 3, 0u);
  ASSERT_GT(g.indices.size(), 0u);
  for (std::size_t t = 0; t < g.indices.size() / 3; ++t) {
    const glm::vec3 a = Corner(g, t, 0), b = Corner(g, t, 1), c = Corner(g, t, 2);
    // Points out of the side from which the corners run anticlockwise, and its length is twice the
    // triangle's area.
    const glm::vec3 face = glm::cross(b - a, c - a);
    // Has to stop the test, because normalising a face of zero length below would give NaN.
    ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << t << " has no area";
    const glm::vec3 centroid = (a + b + c) / 3.0f;
    // Every shape is convex around its origin (the plane lies through it and faces +y).
    const glm::vec3 outward = Param().mesh == PrimitiveMesh::Plane ? glm::vec3(0, 1, 0) : centroid;
    EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t;
    for (int corner = 0; corner < 3; ++corner) {
      const glm::vec3 normal = g.vertices[g.indices[t * 3 + static_cast<std::size_t>(corner)]].normal;
      EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
      // Normals on curved shapes lean away from the flat face, so they need only lie on its outer
      // side, not match it.
      EXPECT_GT(glm::dot(normal, glm::normalize(face)), 0.0f) << "triangle " << t << " corner " << corner;
    }
  }
}

// A hole shows as an edge that borders one face only; a face turned the wrong way as an edge used twice one way.
// The plane's only open edges are its rim.
TEST_P(PrimitiveMeshTest, EveryEdgeBesidesAPlanesRimIsSharedByTwoFacesOfOppositeTurn) {
  const MeshGeometry g = Build();
  // Keyed by start and end, in the order the triangle runs through them. Two faces that turn alike
  // cross their common edge in opposite ways, so a sound edge shows up once as A to B and once as
  // B to A.
  std::map<std::pair<Point, Point>, int> directedEdges;
  std::map<std::pair<Point, Point>, std::pair<glm::vec3, glm::vec3>> ends;
  for (std::size_t t = 0; t < g.indices.size() / 3; ++t) {
    for (int corner = 0; corner < 3; ++corner) {
      const glm::vec3 from = Corner(g, t, corner), to = Corner(g, t, (corner + 1) % 3);
      ++directedEdges[{Weld(from), Weld(to)}];
      // Keeps the unrounded ends, since the rim test below is finer than the grid of the keys.
      ends[{Weld(from), Weld(to)}] = {from, to};
    }
  }
  const auto onRim = [](glm::vec3 p) { return std::abs(std::abs(p.x) - 0.5f) < 1e-5f || std::abs(std::abs(p.z) - 0.5f) < 1e-5f; };
  int open = 0;
  for (const auto& [edge, count] : directedEdges) {
    EXPECT_EQ(count, 1) << "an edge is used twice in one direction";
    // The opposite direction exists, so a second face closes this edge.
    if (directedEdges.count({edge.second, edge.first}) != 0) continue;
    ++open;
    const auto& [from, to] = ends[edge];
    EXPECT_TRUE(!Param().closed && onRim(from) && onRim(to)) << "an edge borders only one face: a hole";
  }
  if (!Param().closed) {
    // One open edge for each side of the square, at every detail.
    EXPECT_EQ(open, 4);
  }
}

TEST_P(PrimitiveMeshTest, FillsExactlyTheBoxOfItsUnitSize) {
  const MeshGeometry g = Build();
  // Start beyond any vertex, so the first one replaces both.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const engine::MeshVertex& v : g.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    if (Param().offSurface) {
      EXPECT_NEAR(Param().offSurface(v.position), 0.0f, 1e-5f);
    }
  }
  const glm::vec3 half = engine::PrimitiveHalfExtents(Param().mesh);
  for (int axis = 0; axis < 3; ++axis) {
    // Both ends must be reached, not just respected: a sphere whose vertices miss a pole would
    // fall short of its half extent.
    EXPECT_NEAR(low[axis], -half[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(high[axis], half[axis], 1e-5f) << "axis " << axis;
  }
}

TEST(PrimitiveMeshSizes, FollowTheirDescription) {
  EXPECT_EQ(engine::PrimitiveHalfExtents(PrimitiveMesh::Box), glm::vec3(0.5f));
  EXPECT_EQ(engine::PrimitiveHalfExtents(PrimitiveMesh::Cylinder), glm::vec3(0.5f));
  EXPECT_EQ(engine::PrimitiveHalfExtents(PrimitiveMesh::Capsule), glm::vec3(0.5f, 1.0f, 0.5f));
  EXPECT_EQ(engine::PrimitiveHalfExtents(PrimitiveMesh::Plane), glm::vec3(0.5f, 0.0f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Meshes, PrimitiveMeshTest,
                         testing::Combine(testing::ValuesIn(kShapes), testing::Range(0, engine::kMeshDetails)),
                         [](const testing::TestParamInfo<std::tuple<Shape, int>>& info) {
                           // Gives names such as BoxDetail0, which keeps them unique and within
                           // the letters and digits GoogleTest accepts.
                           return std::string(std::get<0>(info.param).name) + "Detail" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Coarser cuts have fewer triangles, and flat shapes have one cut.
TEST(PrimitiveMeshDetails, CurvedShapesLoseTrianglesWithDetailAndFlatOnesKeepTheirs) {
  for (const Shape& shape : kShapes) {
    // Detail 0 is the finest cut, and higher numbers are coarser.
    const std::size_t finest = engine::BuildPrimitiveMesh(shape.mesh, 0).indices.size();
    const std::size_t coarsest = engine::BuildPrimitiveMesh(shape.mesh, engine::kMeshDetails - 1).indices.size();
    if (shape.offSurface || shape.mesh == PrimitiveMesh::Cylinder) {
      // Three indices make a triangle, so comparing index counts compares triangle counts: the
      // coarsest cut must have less than half of the finest.
      EXPECT_LT(coarsest * 2, finest) << shape.name;
    } else {
      EXPECT_EQ(coarsest, finest) << shape.name;
    }
  }
}

}  // namespace
