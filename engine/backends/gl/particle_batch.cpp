// GL backend: particles packed for drawing. (see particle_batch.h)

#include "engine/backends/gl/particle_batch.h"

#include <algorithm>

#include "engine/effects/particle_effect.h"
#include "engine/scene/transform.h"

namespace engine {

ParticleBatch::ParticleBatch(std::size_t capacity) : capacity_(capacity) {
  instances_.reserve(capacity);
  unsorted_.reserve(capacity);
  keys_.reserve(capacity);
}

void ParticleBatch::Fill(std::span<ParticleEffect* const> effects, glm::vec3 eye, glm::vec3 forward) {
  unsorted_.clear();
  for (const ParticleEffect* effect : effects) {
    if (effect->blend == ParticleBlend::Alpha) Append(*effect, unsorted_);
  }
  // Sorting small keys rather than the instances themselves, each depth worked out once.
  keys_.clear();
  for (std::size_t i = 0; i < unsorted_.size(); ++i) {
    keys_.push_back({glm::dot(unsorted_[i].position - eye, forward), static_cast<std::uint32_t>(i)});
  }
  // In place: std::sort allocates nothing.
  std::sort(keys_.begin(), keys_.end(), [](const DepthKey& a, const DepthKey& b) { return a.depth > b.depth; });
  instances_.clear();
  for (const DepthKey& key : keys_) instances_.push_back(unsorted_[key.index]);
  alphaCount_ = instances_.size();
  for (const ParticleEffect* effect : effects) {
    if (effect->blend == ParticleBlend::Additive) Append(*effect, instances_);
  }
}

void ParticleBatch::Append(const ParticleEffect& effect, std::vector<ParticleInstance>& into) {
  const bool local = effect.simulationSpace == SimulationSpace::Local;
  const glm::mat4& toWorld = effect.GetTransform().LocalToWorld();
  for (const Particle& particle : effect.Particles()) {
    if (into.size() == capacity_) return;
    if (!(particle.size > 0.0f) || !(particle.color.a > 0.0f)) continue;
    const glm::vec3 position = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)) : particle.position;
    // Within the capacity reserved at construction: no allocation.
    into.push_back({position, particle.size, particle.color});
  }
}

}  // namespace engine
