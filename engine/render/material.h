#pragma once

#include <glm/glm.hpp>

namespace engine {

// How a surface looks, shared by every mesh renderer that names it (content: a "Material" data asset). The
// renderer draws the renderers of one mesh and material together.
struct Material {
  glm::vec4 Colour{0.8f, 0.8f, 0.8f, 1.0f};  // linear RGB and alpha; alpha below 1 draws blended
  float Shininess = 0.2f;                    // 0 matte .. 1 a tight bright highlight
  glm::vec3 Emissive{0.0f};                  // light of its own, added unlit and unfogged at full strength
  bool Unlit = false;                        // the colour as it is: no sun, shade or shadow (lasers, flashes)
};

}  // namespace engine
