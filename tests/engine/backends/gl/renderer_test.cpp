/*
 * Checks the renderer's output for images, labels and stacking order against colours and positions
 * worked out from the interface's layout. Most tests build a canvas, draw, and compare pixels,
 * either in a frame read back directly or in a screenshot saved as PNG and decoded again. One
 * compares what is on screen with what the hit test reports. The last asks the label texture store
 * directly how it deals with a text it cannot draw.
 */
#include "engine/backends/gl/gl_renderer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/gl/font_locator.h"
#include "engine/backends/gl/text_textures.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "support/gl_fixture.h"
#include "support/stored_png_reader.h"

namespace {

using engine::RgbImage;
using platform_testing::Near;
using platform_testing::PixelAt;
using platform_testing::ToPixel;

// The default clear colour, which stands for empty screen in the probes and in the stacking test.
const glm::vec3 kClear = engine::RendererOptions{}.clearColour;

class RendererTest : public platform_testing::GlTest {
 protected:
  engine::Image& MakeImage(engine::SceneObject& parent, glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    auto* image = MakeRect(parent, min, max).Owner().AddComponent<engine::Image>();
    image->color = colour;
    return *image;
  }
};

TEST_F(RendererTest, AScreenshotShowsImagesWithTheirColourAlphaAndFill) {
  engine::SceneObject& canvas = MakeCanvas();
  MakeImage(canvas, {10, 40}, {50, 80}, {1, 0, 0, 1});
  // Half filled from the left: of the columns 60 to 99 only 60 to 79 are green, so the probe at 70
  // is inked and the one at 90 is clear.
  MakeImage(canvas, {60, 40}, {100, 80}, {0, 1, 0, 1}).SetFillAmount(0.5f);
  MakeImage(canvas, {110, 40}, {150, 80}, {0, 0, 1, 0.5f});
  MakeImage(canvas, {10, 90}, {50, 110}, {1, 1, 0, 1}).Owner().SetActive(false);
  Step();
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "renderer_test.png";
  ASSERT_TRUE(engine::SaveScreenshot(path, window_->DrawableSize()));

  std::string error;
  const std::optional<RgbImage> shot = platform_testing::ReadStoredPng(path, error);
  ASSERT_TRUE(shot) << error;
  ASSERT_EQ(shot->width, kWidth);
  ASSERT_EQ(shot->height, kHeight);
  struct Probe {
    const char* what;
    glm::ivec2 pixel;
    glm::vec3 colour;
  };
  // A rectangle owns its lower bounds but not its upper ones. The red image from 10 to 50 covers
  // pixels 10 to 49, so 49 must be red and 50 already clear.
  const std::vector<Probe> probes{
      {"red image", {30, 60}, {1, 0, 0}},
      {"red image, bottom-left pixel", {10, 40}, {1, 0, 0}},
      {"red image, top-right pixel", {49, 79}, {1, 0, 0}},
      {"just right of the red image", {50, 60}, kClear},
      {"just above the red image", {30, 80}, kClear},
      {"filled half", {70, 60}, {0, 1, 0}},
      {"empty half", {90, 60}, kClear},
      {"half-transparent blue", {130, 60}, glm::mix(kClear, glm::vec3(0, 0, 1), 0.5f)},
      {"inactive image", {30, 100}, kClear},
      {"empty screen", {5, 5}, kClear},
  };
  for (const Probe& probe : probes) {
    EXPECT_TRUE(Near(PixelAt(*shot, probe.pixel.x, probe.pixel.y), ToPixel(probe.colour))) << probe.what;
  }
  // Reached only when the assertions above hold, so a failed one leaves the picture in the
  // temporary directory.
  std::filesystem::remove(path);
}

TEST_F(RendererTest, WhatIsDrawnOnTopIsWhatTheHitTestFinds) {
  // The canvas made first sorts last; children cover their parents; later siblings cover earlier ones.
  engine::SceneObject& front = MakeCanvas(1);
  engine::SceneObject& back = MakeCanvas(0);
  // Overlaps the red image between x = 100 and 120, where the order of the canvases decides the
  // colour.
  MakeImage(front, {100, 20}, {140, 100}, {0, 0, 1, 1});
  engine::Image& parent = MakeImage(back, {20, 20}, {120, 100}, {1, 0, 0, 1});
  MakeImage(parent.Owner(), {10, 10}, {50, 50}, {0, 1, 0, 1});
  MakeImage(parent.Owner(), {30, 30}, {70, 70}, {1, 1, 0, 1});
  MakeImage(back, {0, 0}, {30, 30}, {1, 0, 1, 1});

  const RgbImage frame = Frame();
  int covered = 0;
  for (int y = 1; y < kHeight; y += 4) {
    for (int x = 1; x < kWidth; x += 4) {
      // The hit test is asked about the centre of the pixel, so points do not fall on the border
      // between two rectangles.
      const engine::Graphic* top = engine::TopmostGraphicAt({x + 0.5f, y + 0.5f});
      // All the images here are opaque, so the topmost one's colour alone is what the pixel must
      // show.
      const glm::vec3 expected = top ? glm::vec3(top->color) : kClear;
      covered += top != nullptr;
      ASSERT_TRUE(Near(PixelAt(frame, x, y), ToPixel(expected))) << "at " << x << ", " << y;
    }
  }
  // Without this the loop could pass with nothing drawn and nothing hit, as both sides would then
  // agree on the clear colour.
  EXPECT_GT(covered, 100);
}

TEST_F(RendererTest, LabelsSitWhereTheirAlignmentSays) {
  struct Case {
    engine::TextAlignment alignment;
    glm::vec2 anchor;  // which corner or middle of the rectangle the ink should hug (0, 0.5 or 1 each way)
  };
  const engine::Rect area{{20, 20}, {140, 100}};
  const std::vector<Case> cases{{engine::TextAlignment::UpperLeft, {0, 1}},
                                {engine::TextAlignment::MiddleCenter, {0.5f, 0.5f}},
                                {engine::TextAlignment::LowerRight, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    engine::SceneObject& canvas = MakeCanvas();
    auto* label = MakeRect(canvas, area.min, area.max).Owner().AddComponent<engine::Text>();
    label->SetText("Ready");
    label->fontSize = 20;
    label->alignment = c.alignment;
    label->color = {0.9f, 0.1f, 0.1f, 1.0f};
    const RgbImage frame = Frame();

    // The bounds of the ink: pixels far from the clear colour.
    glm::ivec2 low(kWidth, kHeight);
    // With low beyond the window and high at -1, the first ink pixel sets both, and a high still
    // at -1 means that no text was drawn.
    glm::ivec2 high(-1);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const RgbImage::Pixel p = PixelAt(frame, x, y);
        // The label's colour is about (230, 26, 26), so these limits take solid ink and drop the
        // faint edges.
        if (p.r > 150 && p.g < 90) {
          low = glm::min(low, glm::ivec2(x, y));
          high = glm::max(high, glm::ivec2(x, y));
        }
      }
    }
    ASSERT_GE(high.x, 0) << "no text drawn";
    EXPECT_GE(low.x, area.min.x);
    EXPECT_LT(high.x, area.max.x);
    EXPECT_GE(low.y, area.min.y);
    EXPECT_LT(high.y, area.max.y);
    // The font's line has room for accents above and descenders below; "Ready" has a descender.
    const glm::vec2 inkMin(low);
    // High is the last inked pixel, so one is added to get the far edge of the ink.
    const glm::vec2 inkMax(high + 1);
    // Starts at the anchored point of the area and moves inwards by half the ink. For the upper
    // left that point is (20, 100), and ink 60 wide and 20 high should then be centred at (50,
    // 90).
    const glm::vec2 expectedCentre = glm::mix(area.min, area.max, c.anchor) +
                                     (glm::vec2(0.5f) - c.anchor) * (inkMax - inkMin);
    EXPECT_NEAR((inkMin.x + inkMax.x) * 0.5f, expectedCentre.x, 3.0f);
    // Twice the horizontal tolerance, since the line's spare room shifts the ink up or down within
    // it.
    EXPECT_NEAR((inkMin.y + inkMax.y) * 0.5f, expectedCentre.y, 6.0f);
    Engine().Destroy(canvas);
    Step();
  }
}

TEST_F(RendererTest, ATextThatCannotBeDrawnIsReportedOnceAndDrawsNothing) {
  const std::optional<std::filesystem::path> font = engine::FindDejaVuSans();
  // The test fails rather than skips when the font is not found.
  ASSERT_TRUE(font);
  engine::TextTextures textures(*font, 1 << 20);
  // Must be in place before the first request, as the error is expected then.
  const engine::LogCapture log;
  // Twice the largest pixel size the rasterizer takes, so this label can never be drawn.
  const engine::TextKey tooLarge{"Boss", engine::TextRasterizer::kMaxPixelSize * 2, 0, engine::LineAlignment::Left};
  for (int frame = 0; frame < 3; ++frame) {
    const engine::TextTexture* texture = textures.Get(tooLarge);
    // A failed text still gets an entry, with a width of 0, so callers have to check the width as
    // well as the pointer.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 0);
  }
  // Three requests give one error because the failure is remembered. Otherwise a bad label would
  // fill the log at every frame.
  EXPECT_EQ(log.Entries(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(textures.Get({"", 20, 0, engine::LineAlignment::Left}), nullptr);
  // The same words at a normal size still work, so a failure belongs to the whole key and not just
  // to its text.
  EXPECT_GT(textures.Get({"Boss", 20, 0, engine::LineAlignment::Left})->width, 0);
}

}  // namespace
