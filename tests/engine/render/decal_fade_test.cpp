/*
 * Steps the engine through the life of a fading mark and checks the alpha of its renderer's tint.
 * Each mark is an object with a mesh renderer and a fade component, and the tests hold on to the
 * renderer because the fade shows there. A table covers the moments before, during and after the
 * fade; single tests add time scale, reuse from a pool and an object without a renderer.
 */
#include "engine/render/decal_fade.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace {

// Below 1, so that a fade which sets the alpha outright instead of scaling the authored value is
// caught.
constexpr float kAuthoredAlpha = 0.8f;
// A power of two, so that the frames add up to the probed times exactly.
constexpr float kDelta = 0.125f;

struct FadeCase {
  const char* name;
  float lifetime;
  float fadeTime;
  float elapsed;  // seconds of game time stepped
  float share;    // of the authored alpha
};

std::string CaseName(const ::testing::TestParamInfo<FadeCase>& info) { return info.param.name; }

// A six-second mark fading over its last two, unless a case says otherwise.
const FadeCase kCases[] = {
    {"JustPlaced", 6, 2, 0.125f, 1.0f},
    {"BeforeTheFade", 6, 2, 4.0f, 1.0f},
    {"MidFade", 6, 2, 5.0f, 0.5f},
    {"NearlyGone", 6, 2, 5.75f, 0.125f},
    {"AtTheEndOfItsLife", 6, 2, 6.0f, 0.0f},
    {"AfterItsLife", 6, 2, 7.5f, 0.0f},
    {"WithoutAFadeUntilTheEnd", 6, 0, 5.875f, 1.0f},
    {"WithoutAFadeAtTheEnd", 6, 0, 6.0f, 0.0f},
    {"AFadeLongerThanTheLifeSpansIt", 2, 4, 0.125f, 0.9375f},
    {"AFadeLongerThanTheLifeHalfway", 2, 4, 1.0f, 0.5f},
};

class DecalFadeTest : public testing_support::EngineTest {
 protected:
  engine::MeshRenderer& MakeMark(float lifetime, float fadeTime) {
    engine::SceneObject& mark = Engine().CreateObject("BulletMark");
    auto& renderer = *mark.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Plane;
    renderer.material = std::make_shared<engine::Material>();
    renderer.tint = {0.2f, 0.2f, 0.2f, kAuthoredAlpha};
    auto& fade = *mark.AddComponent<engine::DecalFade>();
    fade.Lifetime = lifetime;
    fade.FadeTime = fadeTime;
    return renderer;
  }
  // The cast drops any fraction of a step, so pass multiples of kDelta: 5.75 s makes exactly 46
  // steps.
  void StepFor(float seconds) { Step(static_cast<int>(seconds / kDelta), kDelta); }
};

class EachFadeTime : public DecalFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(EachFadeTime, TheTintAlphaFollowsTheLife) {
  const FadeCase& c = GetParam();
  engine::MeshRenderer& renderer = MakeMark(c.lifetime, c.fadeTime);
  StepFor(c.elapsed);
  // The share is the time left over the fade time: 5 s into a life of 6 s, 1 s of a 2 s fade is
  // left, so 0.5. A fade longer than the life is cut to it: with life 2 and fade 4, 0.125 s leaves
  // 1.875 / 2 = 0.9375.
  EXPECT_FLOAT_EQ(renderer.tint.a, kAuthoredAlpha * c.share);
  EXPECT_EQ(glm::vec3(renderer.tint), glm::vec3(0.2f)) << "only the alpha fades";
}

INSTANTIATE_TEST_SUITE_P(Marks, EachFadeTime, ::testing::ValuesIn(kCases), CaseName);

TEST_F(DecalFadeTest, ItFadesInScaledGameTime) {
  engine::MeshRenderer& renderer = MakeMark(6, 2);
  Engine().SetTimeScale(0.5f);
  StepFor(10.0f);  // 5 s of game time
  EXPECT_FLOAT_EQ(renderer.tint.a, kAuthoredAlpha * 0.5f);
}

TEST_F(DecalFadeTest, AMarkTakenAgainFromItsPoolShowsAfresh) {
  engine::MeshRenderer& renderer = MakeMark(6, 2);
  StepFor(7.0f);
  ASSERT_EQ(renderer.tint.a, 0.0f);
  // As a pool returns and hands out a mark.
  renderer.Owner().SetActive(false);
  Step();
  renderer.Owner().SetActive(true);
  // Read before any further step, so switching the object on must itself restore the alpha.
  EXPECT_FLOAT_EQ(renderer.tint.a, kAuthoredAlpha);
  StepFor(5.0f);
  // Time counts from the reactivation; with the earlier 7 s still on the clock the mark would be
  // invisible.
  EXPECT_FLOAT_EQ(renderer.tint.a, kAuthoredAlpha * 0.5f);
}

TEST_F(DecalFadeTest, WithoutAMeshRendererThereIsNothingToFade) {
  engine::SceneObject& mark = Engine().CreateObject("Bare");
  mark.AddComponent<engine::DecalFade>();
  StepFor(10.0f);
  // The fade neither fails without a renderer nor switches its object off.
  EXPECT_TRUE(mark.ActiveSelf());
}

}  // namespace
