#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/services/random.h"

namespace engine {

class ParticleEffect;

// The engine's particle effects: those enabled on active objects, in the order they became so. The engine
// simulates them all once a frame by the scaled frame delta, after the tweens and before rendering.
//
// Every effect draws from its own random stream, derived from this seed and the effect's creation number. The
// game's generator stays untouched: how many particles an effect emits depends on its authored look and the
// frame timing, and if those draws came from the game's sequence, retuning an effect would change every later
// hit roll of a seeded run.
class ParticleEffects {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5061727469636C65;  // "Particle"

  ParticleEffects();

  // For effects created from now on.
  void SetSeed(std::uint64_t seed) { seed_ = seed; }
  std::uint64_t Seed() const { return seed_; }

  std::span<ParticleEffect* const> Active() const { return active_; }
  void Advance(float deltaTime);

  // Used by ParticleEffect.
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  Random NewStream();

 private:
  std::vector<ParticleEffect*> active_;
  std::uint64_t seed_ = kDefaultSeed;
  std::uint64_t streams_ = 0;
};

}  // namespace engine
