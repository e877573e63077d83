// GL backend: particles packed for drawing.
// Implements: the live particles of the engine's effects as world-space instances, grouped by blend mode, the
// alpha-blended ones from far to near. Limits: at most its capacity per frame; particles beyond it are left out.
// Depends on GLM only (no GL), so that packing can be measured and tested without a context.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class ParticleEffect;

// One particle as the GPU reads it: a camera-facing quad `size` wide around `position` (world space).
struct ParticleInstance {
  glm::vec3 position;
  float size;
  glm::vec4 colour;
};
static_assert(sizeof(ParticleInstance) == 8 * sizeof(float), "the vertex layout reads eight packed floats");

// The particles of one frame, packed into storage reserved once: the alpha-blended ones first, sorted so that the
// farthest is drawn first (they write no depth, so order is what makes nearer smoke cover farther smoke), then the
// additive ones, whose order does not matter.
class ParticleBatch {
 public:
  static constexpr std::size_t kDefaultCapacity = 8192;

  explicit ParticleBatch(std::size_t capacity = kDefaultCapacity);

  // Replaces what the batch holds by the visible particles of `effects` (size and alpha above 0), seen from `eye`
  // looking along `forward`.
  void Fill(std::span<ParticleEffect* const> effects, glm::vec3 eye, glm::vec3 forward);

  std::span<const ParticleInstance> Alpha() const { return std::span(instances_).first(alphaCount_); }
  std::span<const ParticleInstance> Additive() const { return std::span(instances_).subspan(alphaCount_); }
  // Alpha() and Additive() one after the other.
  std::span<const ParticleInstance> All() const { return instances_; }

 private:
  void Append(const ParticleEffect& effect, std::vector<ParticleInstance>& into);

  // Where an alpha-blended particle waits in `unsorted_`, and how far it is along the view.
  struct DepthKey {
    float depth;
    std::uint32_t index;
  };

  std::vector<ParticleInstance> instances_;
  std::vector<ParticleInstance> unsorted_;
  std::vector<DepthKey> keys_;
  std::size_t capacity_;
  std::size_t alphaCount_ = 0;
};

}  // namespace engine
