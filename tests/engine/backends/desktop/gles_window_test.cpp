/*
 * Opens a window with an OpenGL ES context and reads back a rendered frame to show that the
 * renderer draws through it.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "support/gl_fixture.h"

namespace {

using platform_testing::Near;
using platform_testing::PixelAt;
using platform_testing::ToPixel;

// A window asked for OpenGL ES, as phones speak it, with the renderer drawing through it.
class GlesWindowTest : public platform_testing::GlTest {
 protected:
  // Replaces the base suite's setup, so the tests here share one window opened with the ES option.
  static void SetUpTestSuite() {
    engine::WindowOptions options = platform_testing::TestWindow(kWidth, kHeight);
    options.gles = true;
    OpenWindow(options);
  }
};

TEST_F(GlesWindowTest, GetsAnEsContextAndDrawsThroughIt) {
  EXPECT_EQ(window_->Api(), engine::GlApi::Gles30);
  engine::SceneObject& canvas = MakeCanvas();
  auto* image = MakeRect(canvas, {20, 30}, {60, 70}).Owner().AddComponent<engine::Image>();
  image->color = {1, 0, 0, 1};
  const engine::RgbImage frame = Frame();
  // The first pixel lies inside the red rectangle, the second beside it, where the clear colour
  // must remain.
  EXPECT_TRUE(Near(PixelAt(frame, 40, 50), ToPixel({1, 0, 0})));
  EXPECT_TRUE(Near(PixelAt(frame, 100, 50), ToPixel(engine::RendererOptions{}.clearColour)));
}

}  // namespace
