/*
 * Draws particle effects into a real frame and compares it with a frame of the same scene taken
 * before the particles were added. The camera sits at the origin facing +z, and world points are
 * projected to pixels to find where a particle should show. The tests cover the shape of a
 * particle, its two blend modes, hiding behind solid objects, and the number of draw calls.
 */
#include "engine/backends/gl/particle_renderer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/effects/particle_effect.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/gl_fixture.h"
#include "support/still_particles.h"

namespace {

using engine::ParticleBlend;
using engine::ParticleEffect;
using engine::RgbImage;
using platform_testing::Near;
using platform_testing::PixelAt;

// The sum runs from 0 to 765 as an int, so callers can add and subtract margins without wrapping.
int Brightness(RgbImage::Pixel p) { return int{p.r} + int{p.g} + int{p.b}; }

// The camera at the origin looking along +z, so that world x is screen right and y screen up.
class ParticleRendererTest : public platform_testing::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // The skip has to be tested again, as it ends only the base's SetUp. The camera then stays
    // null and PixelOf must not be called.
    if (IsSkipped()) return;
    engine::SceneObject& object = Engine().CreateObject("Camera");
    object.SetTag("MainCamera");
    camera = object.AddComponent<engine::Camera>();
  }

  // One still particle `size` wide at `position`.
  ParticleEffect& Puff(glm::vec3 position, float size, glm::vec4 colour, ParticleBlend blend) {
    return testing_support::StillBurst(Engine(), position, 1, size, colour, blend);
  }

  glm::ivec2 PixelOf(glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  engine::Camera* camera = nullptr;
};

TEST_F(ParticleRendererTest, AParticleIsARoundSoftSpotOfItsColourWhereItsEffectIs) {
  // Taken before the particle exists, so that later probes can tell its effect from the varying
  // sky.
  const RgbImage background = Frame();
  const glm::vec3 centre(1.0f, 0.5f, 6.0f);
  constexpr float kSize = 2.0f;
  Puff(centre, kSize, {1, 0, 0, 1}, ParticleBlend::Alpha);
  const RgbImage frame = Frame();

  const auto at = [&](const RgbImage& image, glm::vec3 world) {
    const glm::ivec2 pixel = PixelOf(world);
    return PixelAt(image, pixel.x, pixel.y);
  };
  EXPECT_TRUE(Near(at(frame, centre), {255, 0, 0})) << "full colour at the centre";
  // Redder than the sky, less so further out: the falloff is soft.
  const glm::vec3 right(1, 0, 0);
  // With a size of 2 the radius is 1, so the probes are 0.3 and 0.7 from the centre, both within
  // the spot.
  const RgbImage::Pixel inner = at(frame, centre + right * (0.15f * kSize));
  const RgbImage::Pixel outer = at(frame, centre + right * (0.35f * kSize));
  const RgbImage::Pixel sky = at(background, centre + right * (0.35f * kSize));
  EXPECT_GT(inner.r, outer.r);
  EXPECT_LT(inner.b, outer.b);
  EXPECT_LT(outer.b, sky.b);
  // Round: the corners of its quad show what is behind.
  const glm::vec3 corner = centre + glm::vec3(0.45f, 0.45f, 0) * kSize;
  EXPECT_TRUE(Near(at(frame, corner), at(background, corner)));
  // Nothing elsewhere.
  const glm::vec3 aside = centre + glm::vec3(-2.0f, 0, 0) * kSize;
  EXPECT_TRUE(Near(at(frame, aside), at(background, aside)));
  // Not mirrored.
  const glm::ivec2 pixel = PixelOf(centre);
  EXPECT_TRUE(Near(PixelAt(frame, platform_testing::GlTest::kWidth - 1 - pixel.x, pixel.y),
                   PixelAt(background, platform_testing::GlTest::kWidth - 1 - pixel.x, pixel.y)));
}

TEST_F(ParticleRendererTest, AnAdditiveFlashBrightensWhereAnAlphaPuffOfTheSameColourDarkens) {
  // At full alpha this grey replaces the bright sky and darkens it, while added to the sky it can
  // only brighten it.
  const glm::vec4 grey(0.25f, 0.25f, 0.25f, 1.0f);
  const glm::vec3 left(-1.5f, 0, 6);
  const glm::vec3 right(1.5f, 0, 6);
  const RgbImage background = Frame();
  Puff(left, 1.5f, grey, ParticleBlend::Alpha);
  Puff(right, 1.5f, grey, ParticleBlend::Additive);
  const RgbImage frame = Frame();
  for (const glm::vec3& where : {left, right}) {
    const glm::ivec2 p = PixelOf(where);
    SCOPED_TRACE(where == left ? "alpha" : "additive");
    const RgbImage::Pixel before = PixelAt(background, p.x, p.y);
    const RgbImage::Pixel after = PixelAt(frame, p.x, p.y);
    if (where == left) {
      EXPECT_LT(Brightness(after), Brightness(before) - 60);
    } else {
      // Every channel rises, as far as the bright sky behind leaves room.
      EXPECT_GE(after.r, std::min(255, before.r + 20));
      EXPECT_GE(after.g, std::min(255, before.g + 20));
      EXPECT_GE(after.b, std::min(255, before.b + 20));
      // Guards against a sky so bright that the clamped checks above would pass with nothing
      // drawn.
      EXPECT_GT(Brightness(after), Brightness(before) + 20);
    }
  }
}

TEST_F(ParticleRendererTest, ParticlesBehindSomethingSolidAreHiddenAndThoseInFrontShow) {
  // Solid in either look of the scene: a collider box and a mesh.
  engine::SceneObject& wall = Engine().CreateObject("Wall");
  wall.GetTransform().SetPosition({0, 0, 8});
  wall.GetTransform().SetLocalScale({6, 6, 0.5f});
  wall.AddComponent<engine::BoxCollider>();
  auto& mesh = *wall.AddComponent<engine::MeshRenderer>();
  mesh.material = std::make_shared<engine::Material>();
  const RgbImage background = Frame();

  // Seen from the origin, this point's line of sight crosses the wall's depth of 8 at x of about
  // -0.73, well within a wall 6 wide. The other puff is at depth 6, in front of the wall.
  const glm::vec3 behind(-1, 0, 11);
  const glm::vec3 front(1, 0, 6);
  Puff(behind, 1.0f, {1, 0, 1, 1}, ParticleBlend::Additive);
  Puff(front, 1.0f, {1, 0, 1, 1}, ParticleBlend::Alpha);
  const RgbImage frame = Frame();
  const glm::ivec2 hidden = PixelOf(behind);
  const glm::ivec2 shown = PixelOf(front);
  // An additive puff would brighten whatever it was drawn over, so an unchanged pixel means that
  // it was hidden.
  EXPECT_TRUE(Near(PixelAt(frame, hidden.x, hidden.y), PixelAt(background, hidden.x, hidden.y)));
  // The view at high quality is drawn smaller and scaled up to the window, which blends a pixel with its
  // neighbours a little.
  EXPECT_TRUE(Near(PixelAt(frame, shown.x, shown.y), {255, 0, 255}, 8));
}

TEST_F(ParticleRendererTest, EachBlendModeIsOneDrawWhateverTheNumberOfEffects) {
  struct Case {
    const char* what;
    int alphaEffects;
    int additiveEffects;
    // The draws that particles add to the frame: one for each blend mode in use, so three alpha
    // and four additive effects give 2.
    int draws;
  };
  const std::vector<Case> cases{
      {"none", 0, 0, 0}, {"one smoke", 1, 0, 1}, {"five flashes", 0, 5, 1}, {"both kinds", 3, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame();
    // The baseline is read again in each case and before the next frame, as the stats describe
    // only the last frame drawn.
    const int before = renderer_->LastFrameStats().drawCalls;
    std::vector<ParticleEffect*> made;
    for (int i = 0; i < c.alphaEffects + c.additiveEffects; ++i) {
      const bool alpha = i < c.alphaEffects;
      // Effects stand a unit apart from x = -3 onwards, with the additive ones a row higher, so
      // they do not share one position.
      made.push_back(&Puff({static_cast<float>(i) - 3.0f, alpha ? 0.0f : 1.0f, 5.0f}, 0.5f, {1, 1, 1, 1},
                           alpha ? ParticleBlend::Alpha : ParticleBlend::Additive));
    }
    Frame();
    EXPECT_EQ(renderer_->LastFrameStats().drawCalls - before, c.draws);
    // The effects must be gone before the next baseline, or their draws would count in it and the
    // difference would come out too small.
    for (ParticleEffect* effect : made) Engine().Destroy(effect->Owner());
    Step();
  }
}

}  // namespace
