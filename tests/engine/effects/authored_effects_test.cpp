/*
 * Authored JSON is parsed by the content library, built into live components of the fixture's
 * engine and read back, so that a field lost or misconverted on the way shows up. The fixture
 * supplies the registry of component types and the library built on it. The first test runs the
 * whole path: parse, create the objects, apply the fields, then find the components again through
 * the camera. The second stops at parsing, where a bad value has to come back as an error.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/instantiation.h"
#include "engine/content/registry.h"
#include "engine/effects/effects_registration.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/camera_noise.h"
#include "engine/render/render_registration.h"
#include "engine/render/virtual_camera.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::IsEmpty;

// A camera rig with a muzzle flash as a character template would author it.
constexpr const char* kRig = R"({"objects": [{
  "name": "Rig",
  "components": [
    {"type": "VirtualCamera", "fields": {"fieldOfView": 50}},
    {"type": "CameraNoise", "fields": {"AmplitudeGain": 0.1, "FrequencyGain": 1, "PositionAmplitude": [0.1, 0.2, 0],
                                       "RotationAmplitude": [3, 4, 1], "Frequency": 0.25, "Seed": 17}}
  ],
  "children": [{"name": "Muzzle", "components": [{"type": "ParticleEffect", "fields": {
    "maxParticles": 30, "duration": 0.2, "looping": false, "playOnEnable": true, "emissionRate": 50,
    "burstCount": 8, "lifetime": 0.3, "startSpeed": 4, "spreadAngle": 15, "startSize": 0.05, "endSize": 0.2,
    "startColor": [1, 0.8, 0.3, 1], "endColor": [1, 0.2, 0, 0], "gravityFactor": 0.5, "simulationSpace": "Local", "blend": "Additive"}}]}]
}]})";

class AuthoredEffectsTest : public testing_support::EngineTest {
 protected:
  AuthoredEffectsTest() {
    engine::RegisterRenderComponents(registry);
    engine::RegisterEffectComponents(registry);
  }

  engine::content::Registry registry;
  // Constructed from registry, so it has to stay declared after it: members are initialised in
  // declaration order. The constructor body registers the component types later still, but before
  // a test parses anything.
  engine::content::ContentLibrary library{registry,
                                          std::filesystem::path(RAILSHOT_TEST_DATA) / "content/valid"};
};

TEST_F(AuthoredEffectsTest, EveryAuthoredFieldReachesTheComponents) {
  const auto loaded = library.ParseScene("scenes/rig.json", kRig);
  ASSERT_THAT(loaded.errors, IsEmpty());
  {
    engine::Engine::ConstructionScope scope(Engine());
    engine::content::Instantiation instantiation(Engine(), Engine().ActiveScene(), *loaded.value, nullptr, false);
    // CreateNext does its work inside the condition, hence the empty body; a false return from it
    // ends the loop too.
    while (!instantiation.AllCreated() && instantiation.CreateNext()) {
    }
    instantiation.ApplyFields();
  }

  engine::VirtualCamera* camera = engine::VirtualCamera::FirstActive(Engine());
  ASSERT_NE(camera, nullptr);
  // Exact comparison works where the parsed number rounds to the same float as the literal, as 0.2
  // must to 0.2f below.
  EXPECT_EQ(camera->fieldOfView, 50.0f);
  ASSERT_NE(camera->Noise(), nullptr);
  const engine::CameraNoise& noise = *camera->Noise();
  EXPECT_FLOAT_EQ(noise.AmplitudeGain, 0.1f);
  EXPECT_EQ(noise.FrequencyGain, 1.0f);
  EXPECT_EQ(noise.PositionAmplitude, glm::vec3(0.1f, 0.2f, 0.0f));
  EXPECT_EQ(noise.RotationAmplitude, glm::vec3(3.0f, 4.0f, 1.0f));
  EXPECT_EQ(noise.Frequency, 0.25f);
  EXPECT_EQ(noise.Seed, 17);

  const auto* muzzle = camera->Owner().FindChild("Muzzle")->GetComponent<engine::ParticleEffect>();
  ASSERT_NE(muzzle, nullptr);
  EXPECT_EQ(muzzle->MaxParticles(), 30);
  EXPECT_EQ(muzzle->duration, 0.2f);
  EXPECT_FALSE(muzzle->looping);
  EXPECT_EQ(muzzle->emissionRate, 50.0f);
  EXPECT_EQ(muzzle->lifetime, 0.3f);
  EXPECT_EQ(muzzle->startSpeed, 4.0f);
  EXPECT_EQ(muzzle->spreadAngle, 15.0f);
  EXPECT_EQ(muzzle->startSize, 0.05f);
  EXPECT_EQ(muzzle->endSize, 0.2f);
  EXPECT_EQ(muzzle->startColor, glm::vec4(1.0f, 0.8f, 0.3f, 1.0f));
  EXPECT_EQ(muzzle->endColor, glm::vec4(1.0f, 0.2f, 0.0f, 0.0f));
  EXPECT_EQ(muzzle->gravityFactor, 0.5f);
  EXPECT_EQ(muzzle->simulationSpace, engine::SimulationSpace::Local);
  EXPECT_EQ(muzzle->blend, engine::ParticleBlend::Additive);
  // Played when it came to life, with its burst.
  EXPECT_TRUE(muzzle->IsEmitting());
  // The burst alone: no frame has been stepped, so the rate of 50 a second has added nothing yet.
  EXPECT_EQ(muzzle->ParticleCount(), 8u);
}

// "Wordl" names no simulation space. One mistake has to give exactly one error, whose text names
// the field so that an author can find it.
TEST_F(AuthoredEffectsTest, AMisspelledSimulationSpaceIsOneError) {
  const auto loaded = library.ParseScene(
      "scenes/bad.json",
      R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleEffect", "fields": {"simulationSpace": "Wordl"}}]}]})");
  ASSERT_EQ(loaded.errors.size(), 1u);
  EXPECT_THAT(loaded.errors[0].ToString(), ::testing::HasSubstr("simulationSpace"));
}

}  // namespace
