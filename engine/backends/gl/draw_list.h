// GL backend: the frame's draw list.
// Implements: the mesh renderers a view sees (frustum culled on their world bounds), grouped by mesh and material
// into instance batches, opaque first and blended ones back to front. Limits: no GL calls; the lists keep their
// capacity from frame to frame. Depends on GLM.

#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// The planes of a view volume, taken from its view-projection matrix; inside is where every plane is >= 0.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // Whether the box with this centre and half extents (world axes) reaches into the volume.
  bool Touches(glm::vec3 centre, glm::vec3 halfExtents) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

// One drawn copy of a mesh, as the instance buffer holds it.
struct MeshInstance {
  glm::mat4 model;
  glm::vec4 colour;                      // the material's colour times the renderer's tint
  std::array<glm::vec4, 3> normalBasis;  // columns that turn a mesh normal into a world one (w unused)
};

// Instances [first, first + count) of one mesh, drawn with one material in one call.
struct MeshBatch {
  PrimitiveMesh mesh;
  int detail;  // how finely a curved mesh is cut (see primitive_meshes.h)
  const Material* material;  // null in a list of shadow casters
  bool blended;
  bool mirrored;  // placed with a negative scale, which turns its faces inside out
  int first;
  int count;
};

class DrawList {
 public:
  // What the camera sees: opaque batches from the one whose instance is nearest (ties in the order their first
  // renderers came), then the blended ones (colour alpha below 1) from the farthest to the nearest, each batch's
  // instances in the same order. A curved mesh's detail follows how large it shows: `pixelsPerMetre` is the
  // screen pixels a metre spans at one metre's distance.
  void GatherVisible(std::span<MeshRenderer* const> renderers, const glm::mat4& viewProjection, glm::vec3 eye,
                     float pixelsPerMetre);
  // The opaque shadow casters inside the light's volume, grouped by mesh alone, at the middle detail: a shadow's
  // soft edge hides the cut.
  void GatherCasters(std::span<MeshRenderer* const> renderers, const glm::mat4& lightViewProjection);

  std::span<const MeshInstance> Instances() const { return instances_; }
  std::span<const MeshBatch> Batches() const { return batches_; }

 private:
  struct Entry {
    const MeshRenderer* renderer;
    int group;
    float order;  // the sort key within its group
    int index;    // the renderer's place in the render world, which breaks ties
  };

  void Gather(std::span<MeshRenderer* const> renderers, const glm::mat4& viewProjection, glm::vec3 eye,
              float pixelsPerMetre, bool casters);
  // The group of batches like `key` (its mesh, detail, material, blending and turn).
  int FindOrAddGroup(const MeshBatch& key);
  std::size_t SlotOf(const MeshBatch& key) const;
  void Place(int group);
  void Lay();

  std::vector<Entry> entries_;
  std::vector<MeshBatch> groups_;  // in the order they were met
  std::vector<int> groupSlots_;    // an open-addressed table of group + 1 (0 empty), a power of two long
  std::vector<float> groupDepth_;  // the nearest instance's distance (opaque) or the farthest one's (blended)
  std::vector<int> groupOrder_;
  std::vector<int> groupCursor_;
  std::vector<MeshBatch> batches_;
  std::vector<MeshInstance> instances_;
};

// The material a renderer without one draws with.
const Material& DefaultMaterial();

}  // namespace engine
