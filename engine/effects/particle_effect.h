#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/particle.h"
#include "engine/scene/component.h"
#include "engine/services/random.h"

namespace engine {

enum class SimulationSpace {
  World,  // particles stay where they were born when the object moves
  Local,  // particles move with the object; positions are in its space (Transform::TransformPoint gives world)
};

// How a renderer lays an effect's particles over what is behind them.
enum class ParticleBlend {
  Alpha,     // covers by its alpha: smoke, dust, blood
  Additive,  // adds its light: fire, flashes, sparks
};

// A point emitter of particles along its object's forward axis, simulated by the engine once a frame (see
// ParticleEffects). While emitting it fires `burstCount` particles at the start of every cycle and
// `emissionRate` per second through the cycle; a cycle lasts `duration` seconds and repeats while `looping`.
// Each particle flies off at `startSpeed` within `spreadAngle` of forward, falls with `gravityFactor` times
// 9.81 m/s², and goes from the start to the end size and colour over its `lifetime`.
//
// The particle buffer is allocated when the capacity is set, never while playing. The random directions come
// from the effect's own stream (see ParticleEffects), never from the game's generator.
class ParticleEffect final : public Component {
 public:
  static constexpr int kDefaultMaxParticles = 100;
  // Bounds what content can ask to be allocated per effect.
  static constexpr int kMaxParticlesLimit = 10000;
  // A looping cycle shorter than this would fire its burst many times a frame.
  static constexpr float kShortestCycle = 0.01f;

  float duration = 1.0f;  // seconds per cycle
  bool looping = true;
  bool playOnEnable = false;
  float emissionRate = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles at the start of every cycle
  float lifetime = 1.0f;       // seconds
  float startSpeed = 1.0f;     // units per second
  float spreadAngle = 0.0f;    // degrees from forward; 0 is a straight line, 180 every direction
  float startSize = 0.1f;
  float endSize = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravityFactor = 0.0f;
  SimulationSpace simulationSpace = SimulationSpace::World;
  ParticleBlend blend = ParticleBlend::Alpha;

  ParticleEffect();

  // Clamped to 0..kMaxParticlesLimit; a smaller capacity drops the youngest particles beyond it.
  void SetMaxParticles(int count);
  int MaxParticles() const { return maxParticles_; }

  // Restarts the cycle and fires its burst at once; particles still alive stay. Does nothing while the effect
  // is disabled or its object inactive.
  void Play();
  // Stops emitting; the live particles finish their lives.
  void Stop();
  // Removes every live particle at once.
  void Clear();

  bool IsEmitting() const { return emitting_; }
  // True while emitting or while any particle is alive: a stopped effect plays on until its last particle dies.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  std::size_t ParticleCount() const { return particles_.size(); }
  // Oldest first.
  std::span<const Particle> Particles() const { return particles_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  // An effect that is switched off shows nothing: it stops and clears, and starts afresh when played again.
  void OnDisable() override;

 private:
  friend class ParticleEffects;

  // One step of `deltaTime` seconds: ages and moves the live particles, drops the dead, then emits.
  void Simulate(float deltaTime);
  void Emit(int count);
  void EmitThroughCycle(float deltaTime);
  glm::vec3 RandomDirection();
  glm::vec3 Gravity() const;

  std::vector<Particle> particles_;
  int maxParticles_ = 0;
  bool listed_ = false;  // among the engine's simulated effects
  Random random_;
  bool emitting_ = false;
  double cycleTime_ = 0.0;  // double, so that the frame deltas add up to the cycle's end without drift
  double emissionDebt_ = 0.0;  // particles owed by the rate but not yet whole
};

}  // namespace engine
