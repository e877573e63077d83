/*
 * Particle effects are played in a real engine and judged by their particle counts, states and
 * positions after a known number of frames. A test takes a quiet effect from AddEffect, sets what
 * it needs, calls Play and steps the engine at 60 frames a second. Expected counts are bursts plus
 * rate times emitting time, less what has died or found no room. The seed test builds engines of
 * its own through PlayASecond, so that runs can be compared from a fresh start.
 */
#include "engine/effects/particle_effect.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/engine.h"
#include "engine/services/random.h"
#include "support/quiet_engine_test.h"

namespace {

using engine::Particle;
using engine::ParticleEffect;

// A still effect: no rate, no spread, long-lived particles, one cycle of a second. Tests switch on what they need.
ParticleEffect& AddEffect(engine::Engine& engine, const char* name = "effect") {
  // The effect is not playing yet, so settings made by the caller are in place when Play fires the
  // burst. A lifetime of 10 seconds outlasts the frames stepped by the tests that keep it, which
  // makes the particle count equal to the number emitted.
  auto& effect = *engine.CreateObject(name).AddComponent<ParticleEffect>();
  effect.emissionRate = 0.0f;
  effect.lifetime = 10.0f;
  effect.looping = false;
  return effect;
}

class ParticleEffectTest : public testing_support::QuietEngineTest {};

TEST_F(ParticleEffectTest, PlayFiresTheBurstAtOnceAndAgainOnEveryPlay) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.burstCount = 12;
  EXPECT_FALSE(effect.IsPlaying());

  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), 12u);
  EXPECT_TRUE(effect.IsPlaying());
  Step(10);
  // A second play restarts the cycle with a new burst; the particles of the first stay.
  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), 24u);
}

// At 30 a second a frame of 1/60 s is worth half a particle, so the fraction has to carry over
// between frames: 60 frames give 30, and 30 more give 45. Rounding each frame down would emit
// nothing.
TEST_F(ParticleEffectTest, RateEmitsItsShareOfEveryFrame) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.emissionRate = 30.0f;
  effect.duration = 5.0f;
  effect.Play();
  Step(60);
  EXPECT_EQ(effect.ParticleCount(), 30u);
  Step(30);
  EXPECT_EQ(effect.ParticleCount(), 45u);
}

TEST_F(ParticleEffectTest, OneCycleEndsTheEmissionAndLoopingRepeatsTheBurst) {
  ParticleEffect& once = AddEffect(Engine(), "once");
  ParticleEffect& looping = AddEffect(Engine(), "looping");
  for (ParticleEffect* effect : {&once, &looping}) {
    effect->duration = 0.5f;
    effect->emissionRate = 20.0f;
    effect->burstCount = 5;
    effect->Play();
  }
  // Set after Play on purpose or not, it still counts: looping is consulted when the cycle runs
  // out, not when it starts.
  looping.looping = true;

  Step(40);  // two thirds of a second: the second cycle has begun
  EXPECT_FALSE(once.IsEmitting());
  EXPECT_TRUE(once.IsPlaying());
  // The burst of 5 plus 20 a second for the half second of the cycle; the rest of the 40 frames
  // adds nothing.
  EXPECT_EQ(once.ParticleCount(), 5u + 10u);
  EXPECT_TRUE(looping.IsEmitting());
  // Two bursts, at 0 and 0.5 s, plus 20 x 0.667 = 13.3, of which 13 are whole. After 70 frames it
  // is three bursts and 20 x 1.167 = 23.3, so 23.
  EXPECT_EQ(looping.ParticleCount(), 2 * 5u + 13u);
  Step(30);  // past the start of the third cycle
  EXPECT_EQ(once.ParticleCount(), 15u);
  EXPECT_EQ(looping.ParticleCount(), 3 * 5u + 23u);
}

// A lifetime of 0.5 s is 30 frames: after 25 the whole burst is alive, after 35 it is gone. The
// cycle of 0.25 s is over by then, which IsPlaying also needs before it turns false.
TEST_F(ParticleEffectTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.burstCount = 10;
  effect.lifetime = 0.5f;
  effect.duration = 0.25f;
  effect.Play();
  Step(25);
  EXPECT_EQ(effect.ParticleCount(), 10u);
  Step(10);
  EXPECT_EQ(effect.ParticleCount(), 0u);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, StopEndsTheEmissionWhileTheLiveParticlesPlayOn) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.emissionRate = 30.0f;
  effect.duration = 100.0f;
  effect.lifetime = 1.5f;
  effect.Play();
  Step(30);
  effect.Stop();
  EXPECT_FALSE(effect.IsEmitting());
  EXPECT_TRUE(effect.IsPlaying());
  Step(30);
  // The 15 emitted in the first half second are at most 1 s old here, short of their 1.5 s. The 70
  // frames that follow outlast the youngest.
  EXPECT_EQ(effect.ParticleCount(), 15u);
  Step(70);
  EXPECT_FALSE(effect.IsPlaying());

  effect.Play();
  Step(30);
  // Clear removes particles but leaves the emission running, and either one keeps IsPlaying true;
  // Stop with no particles left therefore ends play at once.
  effect.Clear();
  EXPECT_EQ(effect.ParticleCount(), 0u);
  EXPECT_TRUE(effect.IsPlaying());  // still emitting
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, SizeColourAndPositionFollowTheLife) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.burstCount = 1;
  effect.lifetime = 1.0f;
  effect.startSpeed = 2.0f;
  effect.startSize = 1.0f;
  effect.endSize = 3.0f;
  effect.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
  effect.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
  effect.gravityFactor = 1.0f;
  effect.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  effect.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x
  effect.Play();
  const Particle& born = effect.Particles()[0];
  EXPECT_FLOAT_EQ(born.size, 1.0f);
  EXPECT_EQ(born.color, effect.startColor);

  Step(30);
  // Half of the one second of life has passed, so size and colour are midway: 1 to 3 gives 2. At
  // speed 2 the particle has gone 1 unit along +x.
  const Particle& half = effect.Particles()[0];
  EXPECT_NEAR(half.age, 0.5f, 1e-5f);
  EXPECT_NEAR(half.size, 2.0f, 1e-4f);
  EXPECT_NEAR(half.color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(half.color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(half.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(half.position.x, 1.0f, 1e-4f);
  EXPECT_NEAR(half.position.z, 0.0f, 1e-4f);
  EXPECT_NEAR(half.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_LT(half.position.y, 5.0f - 1.0f);  // about g t² / 2 below the emitter
}

TEST_F(ParticleEffectTest, WorldParticlesStayWhereBornAndLocalOnesMoveWithTheObject) {
  ParticleEffect& world = AddEffect(Engine(), "world");
  ParticleEffect& local = AddEffect(Engine(), "local");
  local.simulationSpace = engine::SimulationSpace::Local;
  for (ParticleEffect* effect : {&world, &local}) {
    effect->burstCount = 1;
    effect->startSpeed = 0.0f;
    effect->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    effect->Play();
  }
  Step();
  for (ParticleEffect* effect : {&world, &local}) effect->GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
  Step();

  EXPECT_EQ(world.Particles()[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(local.Particles()[0].position, glm::vec3(0.0f));
  // A local particle is stored in the object's space, so its stored position stays zero and the
  // transform carries it to the new place.
  EXPECT_EQ(local.GetTransform().TransformPoint(local.Particles()[0].position), glm::vec3(-4.0f, 0.0f, 0.0f));
}

TEST_F(ParticleEffectTest, DirectionsFillTheSpreadConeAroundForward) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.SetMaxParticles(200);
  effect.burstCount = 200;
  effect.spreadAngle = 30.0f;
  effect.Play();
  float widest = 0.0f;
  for (const Particle& particle : effect.Particles()) {
    // The object is unrotated and forward is +z, so z of the unit velocity is the cosine of the
    // angle to forward. The clamp matters because rounding can push it past 1, where acos gives
    // NaN.
    const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(particle.velocity).z, -1.0f, 1.0f)));
    widest = std::max(widest, angle);
  }
  EXPECT_LE(widest, 30.0f + 1e-3f);
  EXPECT_GT(widest, 25.0f);  // the whole cone, not a line
}

TEST_F(ParticleEffectTest, CapacityBoundsEveryWayOfEmitting) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.SetMaxParticles(20);
  effect.burstCount = 50;
  effect.emissionRate = 600.0f;
  effect.duration = 10.0f;
  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), 20u);
  // The rate offers another 300 particles in this half second, and none of the 20 live ones dies
  // to make room.
  Step(30);
  EXPECT_EQ(effect.ParticleCount(), 20u);
  // A smaller capacity drops what no longer fits; content cannot ask for unbounded buffers.
  effect.SetMaxParticles(5);
  EXPECT_EQ(effect.ParticleCount(), 5u);
  effect.SetMaxParticles(-3);
  EXPECT_EQ(effect.MaxParticles(), 0);
  effect.SetMaxParticles(1 << 30);
  EXPECT_EQ(effect.MaxParticles(), ParticleEffect::kMaxParticlesLimit);
}

TEST_F(ParticleEffectTest, AnEffectSwitchedOffShowsNothingAndIgnoresPlay) {
  ParticleEffect& effect = AddEffect(Engine());
  effect.burstCount = 4;
  effect.emissionRate = 30.0f;
  effect.Play();
  effect.Owner().SetActive(false);
  EXPECT_FALSE(effect.IsPlaying());
  // Switching off also dropped the first burst: the count below would otherwise still be 4.
  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), 0u);

  effect.playOnEnable = true;
  effect.Owner().SetActive(true);
  EXPECT_EQ(effect.ParticleCount(), 4u);
  // Destroyed while playing: the engine lets go of it.
  Engine().Destroy(effect.Owner());
  // Nothing is asserted here; the frames run so that an effect still being updated after its
  // destruction would show.
  Step(3);
}

// Positions of every particle of three spread effects after a second of play.
std::vector<glm::vec3> PlayASecond(std::uint64_t seed) {
  engine::Engine engine;
  // Seeded before the effects exist, so that their random streams derive from this seed.
  engine.GetParticleEffects().SetSeed(seed);
  std::vector<ParticleEffect*> effects;
  for (int i = 0; i < 3; ++i) {
    ParticleEffect& effect = AddEffect(engine);
    effect.spreadAngle = 45.0f;
    effect.emissionRate = 20.0f;
    effect.duration = 2.0f;
    effect.burstCount = 3;
    effect.Play();
    effects.push_back(&effect);
  }
  for (int frame = 0; frame < 60; ++frame) engine.Step(1.0f / 60.0f);
  std::vector<glm::vec3> positions;
  // Positions are copied out because the engine, and its effects with it, ends on return. They
  // stay grouped by effect in creation order, which the caller's slices depend on.
  for (const ParticleEffect* effect : effects) {
    for (const Particle& particle : effect->Particles()) positions.push_back(particle.position);
  }
  return positions;
}

TEST(ParticleEffectStreamTest, ASeedRepeatsEveryParticleAndTheGameSequenceIsUntouched) {
  const std::vector<glm::vec3> first = PlayASecond(7);
  // The same roll is taken with and without a run of effects after seeding. Were effects to draw
  // from the global generator, the second roll would differ.
  engine::Random::Global().Seed(11);
  const int gameRoll = engine::Random::Global().Range(0, 1 << 30);
  engine::Random::Global().Seed(11);
  const std::vector<glm::vec3> second = PlayASecond(7);
  EXPECT_EQ(engine::Random::Global().Range(0, 1 << 30), gameRoll);

  // Each effect has its burst of 3 and 20 x 1 s from the rate. The slices below need this size,
  // hence the assert.
  ASSERT_EQ(first.size(), 3u * 23u);
  EXPECT_EQ(first, second);
  EXPECT_NE(PlayASecond(8), first);
  // Each effect has a stream of its own.
  EXPECT_NE(std::vector<glm::vec3>(first.begin(), first.begin() + 23),
            std::vector<glm::vec3>(first.begin() + 23, first.begin() + 46));
}

}  // namespace
