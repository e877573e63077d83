/*
 * Holds plain pointers in the order added and steps them in that order, without owning the
 * effects.
 */
#include "engine/effects/particle_effects.h"

#include <algorithm>

#include "engine/effects/particle_effect.h"
#include "engine/services/mix_bits.h"

namespace engine {

ParticleEffects::ParticleEffects() { active_.reserve(64); }

void ParticleEffects::Advance(float deltaTime) {
  for (ParticleEffect* effect : active_) effect->Simulate(deltaTime);
}

void ParticleEffects::Add(ParticleEffect& effect) { active_.push_back(&effect); }

void ParticleEffects::Remove(ParticleEffect& effect) { std::erase(active_, &effect); }

// SetSeed leaves the count alone, so setting the same seed again continues with later stream
// numbers.
Random ParticleEffects::NewStream() { return Random(MixBits(seed_ ^ MixBits(++streams_))); }

}  // namespace engine
