#pragma once

#include <glm/glm.hpp>

namespace engine {

// One live particle of a ParticleEffect. Position and velocity are in the effect's simulation space: world
// space, or the effect's own object space (see ParticleEffect::simulationSpace).
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};  // units per second
  float age = 0.0f;          // seconds since birth
  float lifetime = 0.0f;     // seconds; the particle dies once its age reaches this
  float size = 0.0f;         // now, between the effect's start and end size
  glm::vec4 color{1.0f};     // now, between the effect's start and end colour (r g b a)
};

}  // namespace engine
