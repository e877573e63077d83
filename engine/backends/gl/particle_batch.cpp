// GL backend: particles packed for drawing. (see particle_batch.h)

#include "engine/backends/gl/particle_batch.h"

#include <algorithm>

#include "engine/effects/particle_effect.h"
#include "engine/scene/transform.h"

namespace engine {

ParticleBatch::ParticleBatch(std::size_t capacity) : capacity_(capacity) { instances_.reserve(capacity); }

void ParticleBatch::Fill(std::span<ParticleEffect* const> effects, glm::vec3 eye, glm::vec3 forward) {
  instances_.clear();
  for (const ParticleEffect* effect : effects) {
    if (effect->blend == ParticleBlend::Alpha) Append(*effect);
  }
  alphaCount_ = instances_.size();
  for (const ParticleEffect* effect : effects) {
    if (effect->blend == ParticleBlend::Additive) Append(*effect);
  }
  // In place: std::sort allocates nothing.
  const auto depth = [&](const ParticleInstance& instance) { return glm::dot(instance.position - eye, forward); };
  std::sort(instances_.begin(), instances_.begin() + static_cast<std::ptrdiff_t>(alphaCount_),
            [&](const ParticleInstance& a, const ParticleInstance& b) { return depth(a) > depth(b); });
}

void ParticleBatch::Append(const ParticleEffect& effect) {
  const bool local = effect.simulationSpace == SimulationSpace::Local;
  const glm::mat4& toWorld = effect.GetTransform().LocalToWorld();
  for (const Particle& particle : effect.Particles()) {
    if (instances_.size() == capacity_) return;
    if (!(particle.size > 0.0f) || !(particle.color.a > 0.0f)) continue;
    const glm::vec3 position = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)) : particle.position;
    // Within the capacity reserved at construction: no allocation.
    instances_.push_back({position, particle.size, particle.color});
  }
}

}  // namespace engine
