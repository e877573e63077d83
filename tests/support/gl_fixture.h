#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/gl/screenshot.h"
#include "engine/backends/desktop/window.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/gl_driver_pinning.h"
#include "support/engine_fixture.h"

namespace platform_testing {

// Without a display the window is SDL's offscreen one, which Mesa still gives GL.
inline void UseOffscreenVideoUnlessChosen() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

// A test window, which may be one nobody sees.
inline engine::WindowOptions TestWindow(int width, int height) {
  engine::WindowOptions options{width, height, "railshot test"};
  options.allowInvisible = true;
  return options;
}

// A test window on the offscreen driver unless another was chosen, or null with the reason this machine cannot
// make one.
inline std::unique_ptr<engine::Window> OpenTestWindow(const engine::WindowOptions& options, std::string& unavailable) {
  UseOffscreenVideoUnlessChosen();
  try {
    auto window = std::make_unique<engine::Window>(options);
    KeepGlDriverLoaded();
    return window;
  } catch (const std::runtime_error& error) {
    unavailable = error.what();
    return nullptr;
  }
}

// For tests whose code opens its own windows: one opened briefly here loads the GL driver, which then stays (see
// KeepGlDriverLoaded). The reason when this machine cannot make a GL window.
inline std::optional<std::string> LoadGlDriverOrWhyNot() {
  std::string unavailable;
  if (OpenTestWindow(TestWindow(64, 64), unavailable)) return std::nullopt;
  return unavailable;
}

// A small window with a renderer, shared by a suite's tests; each test has its own engine that the renderer draws
// in its rendering phase. Skips the tests when this machine cannot make a GL window.
class GlTest : public testing_support::EngineTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  static void SetUpTestSuite() { OpenWindow(TestWindow(kWidth, kHeight)); }
  static void OpenWindow(const engine::WindowOptions& options) {
    window_ = OpenTestWindow(options, unavailable_);
    if (!window_) return;
    try {
      renderer_ = std::make_unique<engine::GlRenderer>(window_->Api());
    } catch (const std::runtime_error& error) {
      unavailable_ = error.what();
      renderer_.reset();
      window_.reset();
    }
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no GL window here: " << unavailable_;
    const glm::ivec2 size = window_->DrawableSize();
    engine::Screen::SetSize(size.x, size.y);
    Engine().SetRenderer([this] { renderer_->Render(Engine()); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::SetSize(1920, 1080);
  }

  // Steps one frame (which draws it) and reads it back, the top row first.
  engine::RgbImage Frame() {
    Step();
    return engine::ReadFramebuffer(window_->DrawableSize());
  }

  // A canvas whose units are the window's pixels.
  engine::SceneObject& MakeCanvas(int sortingOrder = 0) {
    engine::SceneObject& object = Engine().CreateObject("Canvas");
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->referenceResolution = {kWidth, kHeight};
    canvas->sortingOrder = sortingOrder;
    return object;
  }

  // A rectangle from `min` to `max` in pixels from the bottom-left corner of its parent (the screen's, for a
  // canvas made by MakeCanvas).
  engine::RectTransform& MakeRect(engine::SceneObject& parent, glm::vec2 min, glm::vec2 max) {
    engine::SceneObject& object = Engine().CreateObject("Rect", &parent.GetTransform());
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = max - min;
    rect->SetAnchoredPosition(min);
    return *rect;
  }

  static inline std::unique_ptr<engine::Window> window_;
  static inline std::unique_ptr<engine::GlRenderer> renderer_;
  static inline std::string unavailable_;
};

// A framebuffer pixel as 0..255 values, addressed with the origin at the bottom left like the screen.
inline engine::RgbImage::Pixel PixelAt(const engine::RgbImage& image, int x, int y) {
  return image.At(x, image.height - 1 - y);
}

inline engine::RgbImage::Pixel ToPixel(glm::vec3 colour) {
  const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  return {byte(colour.r), byte(colour.g), byte(colour.b)};
}

// What a linear colour looks like on screen, sRGB-encoded.
inline engine::RgbImage::Pixel Shown(glm::vec3 linear) {
  const auto encode = [](float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  };
  return ToPixel({encode(linear.r), encode(linear.g), encode(linear.b)});
}

// Equal within a rounding step or two of the GL driver (or `tolerance` steps).
inline ::testing::AssertionResult Near(engine::RgbImage::Pixel actual, engine::RgbImage::Pixel expected,
                                       int tolerance = 2) {
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << int{actual.r} << ", " << int{actual.g} << ", "
                                       << int{actual.b} << ") instead of (" << int{expected.r} << ", "
                                       << int{expected.g} << ", " << int{expected.b} << ")";
}

}  // namespace platform_testing
