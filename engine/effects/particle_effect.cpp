/*
 * Simulates one emitter's particles in a buffer reserved by SetMaxParticles. Enabling lists the
 * effect with the engine's ParticleEffects; each Simulate step then ages the particles, removes
 * the dead, moves the rest and emits new ones. Play and EmitThroughCycle both create particles
 * through Emit, which holds them to the capacity.
 */
#include "engine/effects/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/effects/particle_effects.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;  // m/s²

}  // namespace

ParticleEffect::ParticleEffect() { SetMaxParticles(kDefaultMaxParticles); }

void ParticleEffect::SetMaxParticles(int count) {
  maxParticles_ = std::clamp(count, 0, kMaxParticlesLimit);
  const auto capacity = static_cast<std::size_t>(maxParticles_);
  particles_.reserve(capacity);
  if (particles_.size() > capacity) particles_.resize(capacity);
}

void ParticleEffect::Awake() { random_ = GetEngine().GetParticleEffects().NewStream(); }

void ParticleEffect::OnEnable() {
  GetEngine().GetParticleEffects().Add(*this);
  // Must be set before Play, which does nothing while it is false.
  listed_ = true;
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
  GetEngine().GetParticleEffects().Remove(*this);
  listed_ = false;
  Stop();
  Clear();
}

void ParticleEffect::Play() {
  if (!listed_) return;
  emitting_ = true;
  cycleTime_ = 0.0;
  emissionDebt_ = 0.0;
  Emit(burstCount);
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Simulate(float deltaTime) {
  for (Particle& particle : particles_) particle.age += deltaTime;
  // Removing the dead first keeps `life` below 1 for the survivors. The order of the rest is
  // preserved, so the oldest stay in front.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  const glm::vec3 fall = Gravity() * deltaTime;
  for (Particle& particle : particles_) {
    particle.velocity += fall;
    particle.position += particle.velocity * deltaTime;
    const float life = particle.age / particle.lifetime;
    particle.size = glm::mix(startSize, endSize, life);
    particle.color = glm::mix(startColor, endColor, life);
  }
  // Emission comes last, so new particles are seen at the emitter with age 0 and first move in the
  // next step.
  if (emitting_) EmitThroughCycle(deltaTime);
}

void ParticleEffect::EmitThroughCycle(float deltaTime) {
  const double cycle = std::max(duration, kShortestCycle);
  const double rate = std::max(emissionRate, 0.0f);
  double remaining = deltaTime;
  // Each pass runs to the end of the cycle or of the step, whichever is nearer. With a looping
  // cycle of 1 s, 0.9 s of it gone and a step of 0.25 s, the first pass spends 0.1 s and fires the
  // next burst, and the second spends the other 0.15 s.
  while (emitting_ && remaining > 0.0) {
    // The cycle may already be over when its duration was shortened while playing.
    const double left = std::max(cycle - cycleTime_, 0.0);
    const bool cycleEnds = remaining >= left;
    const double span = cycleEnds ? left : remaining;
    remaining -= span;
    cycleTime_ = cycleEnds ? 0.0 : cycleTime_ + span;
    // Fractions carry over: at 10 per second, 0.25 s owes 2.5 particles, of which 2 are fired and
    // 0.5 is kept.
    emissionDebt_ += rate * span;
    // A particle due at the very end of a cycle is not lost to rounding.
    const double whole = std::floor(emissionDebt_ + 1e-9);
    emissionDebt_ -= whole;
    // Capped before the cast, since a huge rate could give more than an int holds.
    Emit(static_cast<int>(std::min(whole, static_cast<double>(kMaxParticlesLimit))));
    if (!cycleEnds) break;
    if (looping) {
      Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleEffect::Emit(int count) {
  // Written as a negation so that a NaN lifetime is refused along with zero and negative ones.
  if (!(lifetime > 0.0f)) return;
  // What finds no room is dropped, not postponed: with 95 of 100 alive, a burst of 20 adds 5.
  const int born = std::min(count, maxParticles_ - static_cast<int>(particles_.size()));
  if (born <= 0) return;
  const Transform& transform = GetTransform();
  const bool world = simulationSpace == SimulationSpace::World;
  const glm::vec3 origin = world ? transform.Position() : glm::vec3(0.0f);
  const glm::quat turn = world ? transform.Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < born; ++i) {
    // Within the capacity reserved by SetMaxParticles: no allocation.
    Particle& particle = particles_.emplace_back();
    particle.position = origin;
    particle.velocity = turn * RandomDirection() * startSpeed;
    particle.lifetime = lifetime;
    particle.size = startSize;
    particle.color = startColor;
  }
}

glm::vec3 ParticleEffect::RandomDirection() {
  // Uniform over the cap of the unit sphere within the spread of forward (+z).
  const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  // Drawing the cosine evenly, rather than the angle, is what makes the directions uniform over
  // the cap. A spread of 0 narrows the range to 1, straight forward, and 180 widens it to -1..1.
  const float cosTheta = random_.Range(std::cos(spread), 1.0f);
  const float phi = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

glm::vec3 ParticleEffect::Gravity() const {
  const glm::vec3 down(0.0f, -kGravity * gravityFactor, 0.0f);
  if (simulationSpace == SimulationSpace::World) return down;
  // Local velocities turn with the object, so the world's down is brought into its space to keep
  // the pull vertical in the world.
  return glm::inverse(GetTransform().Rotation()) * down;
}

}  // namespace engine
