#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// The unit shapes a mesh renderer draws, sized and placed by its object's transform: a box of 1×1×1, a sphere,
// a cylinder (along y, 1 high) and a capsule (along y, 2 high with its caps) of diameter 1, all centred on the
// origin, and a plane of 1×1 in x and z facing +y. Models are objects with mesh renderers on their children.
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane };

// Draws one unit shape with a material where its object is, while enabled and active.
class MeshRenderer final : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  std::shared_ptr<const Material> material;
  // Multiplies the material's colour; an alpha below 1 draws it blended (a fading decal).
  glm::vec4 tint{1.0f};
  bool castShadows = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
