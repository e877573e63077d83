/*
 * Checks how a particle batch gathers the particles of the active effects into one buffer for
 * drawing. Each test places still bursts, fills a batch as seen from the origin looking along +z,
 * and reads the instances back, so a particle's z is its distance from the viewer.
 */
#include "engine/backends/gl/particle_batch.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/effects/particle_effect.h"
#include "engine/runtime/engine.h"
#include "support/quiet_engine_test.h"
#include "support/still_particles.h"

namespace {

using engine::ParticleBatch;
using engine::ParticleBlend;
using engine::ParticleEffect;
using engine::ParticleInstance;

class ParticleBatchTest : public testing_support::QuietEngineTest {
 protected:
  ParticleEffect& Burst(glm::vec3 position, int count, ParticleBlend blend, glm::vec4 colour = glm::vec4(1.0f)) {
    return testing_support::StillBurst(Engine(), position, count, 0.5f, colour, blend);
  }

  void Fill(ParticleBatch& batch) {
    batch.Fill(Engine().GetParticleEffects().Active(), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  }

  static std::vector<float> Depths(std::span<const ParticleInstance> instances) {
    std::vector<float> depths;
    for (const ParticleInstance& instance : instances) depths.push_back(instance.position.z);
    return depths;
  }
};

TEST_F(ParticleBatchTest, AlphaParticlesComeFirstFarthestFirstThenTheAdditiveOnes) {
  Burst({0, 0, 4}, 1, ParticleBlend::Alpha);
  Burst({0, 0, 9}, 2, ParticleBlend::Additive);
  Burst({0, 0, 12}, 1, ParticleBlend::Alpha);
  Burst({0, 0, 2}, 1, ParticleBlend::Additive);
  Burst({0, 0, 7}, 1, ParticleBlend::Alpha);
  ParticleBatch batch;
  Fill(batch);
  // Blending over what is behind depends on the order, so the far particles must come first
  // whatever the order of creation.
  EXPECT_EQ(Depths(batch.Alpha()), (std::vector<float>{12, 7, 4}));
  // Adding light gives the same sum in any order, so no sorting is needed for these. The burst of
  // two gives the two nines.
  EXPECT_EQ(Depths(batch.Additive()), (std::vector<float>{9, 9, 2}));
  EXPECT_EQ(batch.All().size(), 6u);
  EXPECT_EQ(batch.All().data(), batch.Alpha().data()) << "one buffer, the additive ones right after";
}

TEST_F(ParticleBatchTest, ParticlesOfALocalEffectAreWhereItsObjectIs) {
  ParticleEffect& effect = Burst({3, 1, 5}, 1, ParticleBlend::Alpha, {0.1f, 0.2f, 0.3f, 0.4f});
  effect.simulationSpace = engine::SimulationSpace::Local;
  // The burst is cleared and played again so that its particle is emitted in local space. The
  // object moves only after that, so a particle left in world space would still be at (3, 1, 5).
  effect.Clear();
  effect.Play();
  effect.Owner().GetTransform().SetPosition({-2, 0, 8});
  ParticleBatch batch;
  Fill(batch);
  ASSERT_EQ(batch.All().size(), 1u);
  EXPECT_EQ(batch.All()[0].position, glm::vec3(-2, 0, 8));
  EXPECT_EQ(batch.All()[0].size, 0.5f);
  EXPECT_EQ(batch.All()[0].colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(ParticleBatchTest, InvisibleParticlesAreLeftOut) {
  // Hidden by zero alpha, whereas the second burst is hidden by zero size.
  Burst({0, 0, 5}, 3, ParticleBlend::Alpha, {1, 1, 1, 0});
  ParticleEffect& shrunk = Burst({0, 0, 5}, 3, ParticleBlend::Additive);
  shrunk.Clear();
  shrunk.startSize = 0.0f;
  shrunk.Play();
  ParticleBatch batch;
  Fill(batch);
  EXPECT_TRUE(batch.All().empty());
}

TEST_F(ParticleBatchTest, ParticlesBeyondTheCapacityAreLeftOutAndFillingAgainReplaces) {
  Burst({0, 0, 5}, 6, ParticleBlend::Alpha);
  Burst({0, 0, 6}, 6, ParticleBlend::Additive);
  // Room for 8 out of 12: the six alpha particles are kept and only two additive ones still fit.
  ParticleBatch batch(8);
  Fill(batch);
  EXPECT_EQ(batch.Alpha().size(), 6u);
  EXPECT_EQ(batch.Additive().size(), 2u);
  Fill(batch);
  EXPECT_EQ(batch.All().size(), 8u);
}

}  // namespace
