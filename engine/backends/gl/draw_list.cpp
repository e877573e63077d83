// GL backend: the frame's draw list. (see draw_list.h)

#include "engine/backends/gl/draw_list.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/primitive_meshes.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// The cofactors of the model's linear part: the inverse transpose up to a positive factor (the shader normalises),
// defined even for a shape flattened to nothing.
std::array<glm::vec4, 3> NormalBasis(const glm::mat4& model) {
  const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
  const float side = glm::dot(x, glm::cross(y, z)) < 0.0f ? -1.0f : 1.0f;
  return {glm::vec4(side * glm::cross(y, z), 0.0f), glm::vec4(side * glm::cross(z, x), 0.0f),
          glm::vec4(side * glm::cross(x, y), 0.0f)};
}

// The detail of a shape whose bounds reach `radius` metres round its centre, `distance` metres away. Curved shapes
// keep their finest cut only where their outline spans many pixels.
int DetailFor(PrimitiveMesh mesh, float radius, float distance, float pixelsPerMetre) {
  if (mesh == PrimitiveMesh::Box || mesh == PrimitiveMesh::Plane) return 0;
  const float pixels = radius * pixelsPerMetre / std::max(distance, 1e-3f);
  if (pixels >= 120.0f) return 0;
  return pixels >= 40.0f ? 1 : 2;
}

constexpr int kCasterDetail = kMeshDetails - 1;

}  // namespace

Frustum::Frustum(const glm::mat4& m) {
  // Each clip-space bound (-w <= x <= w and so on) as a plane in world space.
  const glm::mat4 t = glm::transpose(m);
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Frustum::Touches(glm::vec3 centre, glm::vec3 halfExtents) const {
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 normal(plane);
    const float reach = glm::dot(glm::abs(normal), halfExtents);
    if (glm::dot(normal, centre) + plane.w + reach < 0.0f) return false;
  }
  return true;
}

const Material& DefaultMaterial() {
  static const Material material;
  return material;
}

void DrawList::GatherVisible(std::span<MeshRenderer* const> renderers, const glm::mat4& viewProjection, glm::vec3 eye,
                             float pixelsPerMetre) {
  Gather(renderers, viewProjection, eye, pixelsPerMetre, false);
}

void DrawList::GatherCasters(std::span<MeshRenderer* const> renderers, const glm::mat4& lightViewProjection) {
  Gather(renderers, lightViewProjection, glm::vec3(0.0f), 0.0f, true);
}

void DrawList::Gather(std::span<MeshRenderer* const> renderers, const glm::mat4& viewProjection, glm::vec3 eye,
                      float pixelsPerMetre, bool casters) {
  entries_.clear();
  groups_.clear();
  groupDepth_.clear();
  std::fill(groupSlots_.begin(), groupSlots_.end(), 0);
  const Frustum frustum(viewProjection);
  for (std::size_t index = 0; index < renderers.size(); ++index) {
    const MeshRenderer& renderer = *renderers[index];
    const Material* material = renderer.material ? renderer.material.get() : &DefaultMaterial();
    const float alpha = material->Colour.a * renderer.tint.a;
    if (alpha <= 0.0f) continue;
    const bool blended = alpha < 1.0f;
    if (casters && (blended || !renderer.castShadows)) continue;

    const glm::mat4& model = renderer.GetTransform().LocalToWorld();
    const glm::vec3 centre(model[3]);
    const glm::vec3 extents = PrimitiveHalfExtents(renderer.mesh);
    const glm::vec3 half = glm::abs(glm::vec3(model[0])) * extents.x + glm::abs(glm::vec3(model[1])) * extents.y +
                           glm::abs(glm::vec3(model[2])) * extents.z;
    if (!frustum.Touches(centre, half)) continue;

    // Casters draw both faces: which way they turn does not matter to them.
    const bool mirrored = !casters && glm::determinant(glm::mat3(model)) < 0.0f;
    const float distance = glm::length(centre - eye);
    const int detail =
        casters ? kCasterDetail : DetailFor(renderer.mesh, glm::length(half), distance, pixelsPerMetre);
    const int group = FindOrAddGroup({renderer.mesh, detail, casters ? nullptr : material, blended, mirrored, 0, 0});
    float& depth = groupDepth_[static_cast<std::size_t>(group)];
    if (groups_[static_cast<std::size_t>(group)].count++ == 0) depth = distance;
    depth = blended ? std::max(depth, distance) : std::min(depth, distance);
    // Opaque ones near to far so that hidden pixels are not shaded; blended ones far to near so that they cover right.
    entries_.push_back({&renderer, group, blended ? -distance : distance, static_cast<int>(index)});
  }
  Lay();
}

std::size_t DrawList::SlotOf(const MeshBatch& key) const {
  // Only to find a group again: the order of groups is the order they were met, never this hash's.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.material)) * 16u +
                    static_cast<std::uint64_t>(key.mesh) * 4u + (key.blended ? 2u : 0u) + (key.mirrored ? 1u : 0u) +
                    static_cast<std::uint64_t>(key.detail) * 0x10000u;
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (groupSlots_.size() - 1);
}

int DrawList::FindOrAddGroup(const MeshBatch& key) {
  for (std::size_t slot = SlotOf(key); !groupSlots_.empty(); slot = (slot + 1) & (groupSlots_.size() - 1)) {
    const int stored = groupSlots_[slot];
    if (stored == 0) break;
    const MeshBatch& group = groups_[static_cast<std::size_t>(stored - 1)];
    if (group.mesh == key.mesh && group.detail == key.detail && group.material == key.material &&
        group.blended == key.blended && group.mirrored == key.mirrored) {
      return stored - 1;
    }
  }
  groups_.push_back(key);
  groupDepth_.push_back(0.0f);
  // Kept at most half full; grown (and refilled) only when a frame meets more groups than any before.
  if (groups_.size() * 2 > groupSlots_.size()) {
    groupSlots_.assign(std::max<std::size_t>(64, groupSlots_.size() * 2), 0);
    for (std::size_t g = 0; g < groups_.size(); ++g) Place(static_cast<int>(g));
  } else {
    Place(static_cast<int>(groups_.size() - 1));
  }
  return static_cast<int>(groups_.size() - 1);
}

void DrawList::Place(int group) {
  std::size_t slot = SlotOf(groups_[static_cast<std::size_t>(group)]);
  while (groupSlots_[slot] != 0) slot = (slot + 1) & (groupSlots_.size() - 1);
  groupSlots_[slot] = group + 1;
}

void DrawList::Lay() {
  groupOrder_.resize(groups_.size());
  for (std::size_t g = 0; g < groups_.size(); ++g) groupOrder_[g] = static_cast<int>(g);
  std::sort(groupOrder_.begin(), groupOrder_.end(), [&](int a, int b) {
    const MeshBatch& first = groups_[static_cast<std::size_t>(a)];
    const MeshBatch& second = groups_[static_cast<std::size_t>(b)];
    if (first.blended != second.blended) return second.blended;
    // Opaque batches from the one with the nearest instance, so that the depth test turns away what they hide;
    // blended ones from the farthest, so that they cover right.
    const float depthA = groupDepth_[static_cast<std::size_t>(a)], depthB = groupDepth_[static_cast<std::size_t>(b)];
    if (depthA != depthB) return first.blended ? depthA > depthB : depthA < depthB;
    return a < b;
  });

  batches_.clear();
  groupCursor_.resize(groups_.size());
  int next = 0;
  for (const int g : groupOrder_) {
    MeshBatch batch = groups_[static_cast<std::size_t>(g)];
    batch.first = next;
    next += batch.count;
    groupCursor_[static_cast<std::size_t>(g)] = batch.first;
    batches_.push_back(batch);
  }

  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  instances_.resize(entries_.size());
  for (const Entry& entry : entries_) {
    const MeshRenderer& renderer = *entry.renderer;
    const Material& material = renderer.material ? *renderer.material : DefaultMaterial();
    const glm::mat4& model = renderer.GetTransform().LocalToWorld();
    int& cursor = groupCursor_[static_cast<std::size_t>(entry.group)];
    instances_[static_cast<std::size_t>(cursor++)] = {model, material.Colour * renderer.tint, NormalBasis(model)};
  }
}

}  // namespace engine
