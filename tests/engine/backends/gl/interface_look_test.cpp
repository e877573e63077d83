/*
 * Draws interface images and labels into a small window and judges them from the pixels read back.
 * Shapes are probed at chosen points or scanned whole, while labels are measured by the bounds of
 * their glyph pixels and of the outline or shadow around them. Cases that share a test each build
 * a canvas, draw a frame, then destroy the canvas and step the engine before the next one. The
 * last test drives an interface renderer of its own and counts how many label textures it makes.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/gl/font_locator.h"
#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/gl/interface_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/gl_fixture.h"

// What the interface looks like on screen: shapes drawn from their outlines, and labels with rims and shadows.
namespace {

using engine::ImageShape;
using engine::RgbImage;
using platform_testing::Near;
using platform_testing::PixelAt;
using platform_testing::ToPixel;

// Taken from the default options, so probes of empty screen hold only while the window is cleared
// with that default.
const glm::vec3 kClear = engine::RendererOptions{}.clearColour;
// Pure red, which the icon scan and Measure both pick out by the red channel.
const glm::vec3 kInk{1.0f, 0.0f, 0.0f};

class InterfaceLookTest : public platform_testing::GlTest {
 protected:
  engine::Image& MakeImage(engine::SceneObject& parent, glm::vec2 min, glm::vec2 max, glm::vec4 colour,
                           ImageShape shape) {
    auto* image = MakeRect(parent, min, max).Owner().AddComponent<engine::Image>();
    image->color = colour;
    image->shape = shape;
    return *image;
  }
  // Large red capitals in the middle of the window.
  engine::Text& MakeLabel(engine::SceneObject& canvas) {
    auto* label = MakeRect(canvas, {10, 30}, {150, 90}).Owner().AddComponent<engine::Text>();
    label->SetText("HIT");
    label->fontSize = 40;
    label->alignment = engine::TextAlignment::MiddleCenter;
    label->color = glm::vec4(kInk, 1.0f);
    return *label;
  }
};

// A pixel probe inside one shape drawn in the square from (40, 20) to (120, 100): relative to its centre (80, 60).
struct ShapeProbe {
  const char* what;
  // In pixels with y upwards, so {0, -37} lies below the centre. The square covers offsets -40 to
  // 39 each way.
  glm::ivec2 offset;
  bool inked;
};

struct ShapeCase {
  const char* name;
  ImageShape shape;
  // Goes to SetFillAmount: 1 shows the whole shape, 0.5 its left half.
  float fill;
  std::vector<ShapeProbe> probes;
};

const std::vector<ShapeCase>& ShapeCases() {
  // The corner probes follow from the geometry. With a corner radius of 16 the upper left arc is
  // centred at (-24, 24): the probe (-37, 37) is about 18 away from it and stays clear, while
  // (-30, 30) is about 8 away and is inked. The circle's radius is 40, so (0, 37) is inside it and
  // (-38, -38), about 54 out, is not.
  static const std::vector<ShapeCase> cases{
      {"Circle", ImageShape::Circle, 1.0f,
       {{"centre", {0, 0}, true}, {"inside the rim", {0, 37}, true}, {"corner", {-38, -38}, false},
        {"other corner", {37, 37}, false}}},
      {"HalfFilledCircle", ImageShape::Circle, 0.5f,
       {{"left of the centre", {-10, 0}, true}, {"right of the centre", {10, 0}, false},
        {"far right", {30, 0}, false}, {"left corner", {-38, -38}, false}}},
      {"Ring", ImageShape::Ring, 1.0f,
       {{"centre", {0, 0}, false}, {"on the rim", {37, 0}, true}, {"rim below", {0, -37}, true},
        {"corner", {-38, 38}, false}}},
      {"RoundedRectangle", ImageShape::RoundedRectangle, 1.0f,
       {{"centre", {0, 0}, true}, {"edge middle", {-39, 0}, true}, {"cut corner", {-39, -39}, false},
        {"past the corner's curve", {-37, 37}, false}, {"inside the curve", {-30, 30}, true}}},
      {"Crosshair", ImageShape::Crosshair, 1.0f,
       {{"centre dot", {0, 0}, true}, {"between dot and ring", {12, 12}, false}, {"tick", {36, 0}, true},
        {"corner", {-38, -38}, false}}},
      {"Rectangle", ImageShape::Rectangle, 1.0f,
       {{"centre", {0, 0}, true}, {"corner", {-40, -40}, true}, {"other corner", {39, 39}, true}}},
  };
  return cases;
}

TEST_F(InterfaceLookTest, ShapesColourTheirInsideAndLeaveTheRestOfTheirRectangle) {
  for (const ShapeCase& c : ShapeCases()) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& canvas = MakeCanvas();
    engine::Image& image = MakeImage(canvas, {40, 20}, {120, 100}, glm::vec4(kInk, 1.0f), c.shape);
    // Set for every case, though the probes allow for it only in the rounded rectangle.
    image.cornerRadius = 16.0f;
    image.SetFillAmount(c.fill);
    const RgbImage frame = Frame();
    for (const ShapeProbe& probe : c.probes) {
      const RgbImage::Pixel pixel = PixelAt(frame, 80 + probe.offset.x, 60 + probe.offset.y);
      EXPECT_TRUE(Near(pixel, ToPixel(probe.inked ? kInk : kClear))) << probe.what;
    }
    // Without this the shapes of earlier cases would still be on screen and could ink probes that
    // must be clear.
    Engine().Destroy(canvas);
    Step();
  }
}

// Every icon puts ink inside its rectangle and none in the rectangle's corners; a few look alike nowhere.
TEST_F(InterfaceLookTest, EveryIconDrawsWithinItsRectangle) {
  const std::vector<std::pair<const char*, ImageShape>> icons{
      {"Cross", ImageShape::Cross},         {"Triangle", ImageShape::Triangle},
      {"Chevron", ImageShape::Chevron},     {"EnemyMarker", ImageShape::EnemyMarker},
      {"Speaker", ImageShape::Speaker},     {"Vibration", ImageShape::Vibration},
      {"Gear", ImageShape::Gear},
  };
  // One bitmap per icon already drawn, in the order of the icons list, so that an index into one
  // names the other.
  std::vector<std::vector<bool>> looks;
  for (const auto& [name, shape] : icons) {
    SCOPED_TRACE(name);
    engine::SceneObject& canvas = MakeCanvas();
    MakeImage(canvas, {40, 20}, {120, 100}, glm::vec4(kInk, 1.0f), shape).thickness = 0.2f;
    const RgbImage frame = Frame();
    std::vector<bool> look;
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Half of full red is the limit, so soft edge pixels count as ink only when they are
        // mostly covered.
        const bool ink = PixelAt(frame, x, y).r > 128;
        const bool inside = x >= 40 && x < 120 && y >= 20 && y < 100;
        if (ink && !inside) ADD_FAILURE() << "ink outside the rectangle at " << x << ", " << y;
        // Pixels are added row by row, giving 80 * 80 = 6400 entries for each icon, so two looks
        // can be compared directly.
        if (inside) look.push_back(ink);
        inked += ink;
      }
    }
    EXPECT_GT(inked, 200) << "too little drawn";
    // At most 4800 of the 6400 pixels may be inked, which a plain filled rectangle would exceed.
    EXPECT_LT(inked, 80 * 80 * 3 / 4) << "the icon fills its rectangle";
    // One pixel in from each corner of the square, whose pixels run from 40 to 119 across and from
    // 20 to 99 up.
    for (const glm::ivec2 corner : {glm::ivec2(41, 21), glm::ivec2(118, 21), glm::ivec2(41, 98), glm::ivec2(118, 98)}) {
      EXPECT_TRUE(Near(PixelAt(frame, corner.x, corner.y), ToPixel(kClear))) << "corner " << corner.x << ", " << corner.y;
    }
    for (std::size_t other = 0; other < looks.size(); ++other) {
      EXPECT_NE(look, looks[other]) << "draws as " << icons[other].first;
    }
    // Stored only after the comparisons, since the look is moved away here and would otherwise
    // also be compared with itself.
    looks.push_back(std::move(look));
    Engine().Destroy(canvas);
    Step();
  }
}

// The label's ink (red) and the pixels of its rim (blue), with their bounds.
struct LabelPixels {
  int ink = 0;
  int rim = 0;
  // The lows start beyond any pixel and the highs below zero, so the first pixel found sets both.
  // If none is found the low stays above the high, which is why the tests check the counts before
  // they use the bounds.
  glm::ivec2 inkLow{1 << 20}, inkHigh{-1}, rimLow{1 << 20}, rimHigh{-1};
};

// Sorts each pixel into ink, rim or neither and widens the bounds of its group. The caller says
// what a rim pixel looks like, so the same scan serves outlines and shadows.
LabelPixels Measure(const RgbImage& frame, const std::function<bool(RgbImage::Pixel)>& isRim) {
  LabelPixels found;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const RgbImage::Pixel p = PixelAt(frame, x, y);
      // Ink is tested first, so no pixel counts twice. Blended edge pixels that are neither
      // clearly red nor accepted by isRim are left out of both groups.
      if (p.r > 200 && p.g < 60 && p.b < 60) {
        ++found.ink;
        found.inkLow = glm::min(found.inkLow, glm::ivec2(x, y));
        found.inkHigh = glm::max(found.inkHigh, glm::ivec2(x, y));
      } else if (isRim(p)) {
        ++found.rim;
        found.rimLow = glm::min(found.rimLow, glm::ivec2(x, y));
        found.rimHigh = glm::max(found.rimHigh, glm::ivec2(x, y));
      }
    }
  }
  return found;
}

struct Ground {
  const char* name;
  glm::vec3 colour;
};

TEST_F(InterfaceLookTest, AnOutlineRimsTheGlyphsOverWhiteAndOverBlack) {
  for (const Ground ground : {Ground{"white", {1, 1, 1}}, Ground{"black", {0, 0, 0}}}) {
    for (const bool outlined : {true, false}) {
      SCOPED_TRACE(testing::Message() << "over " << ground.name << (outlined ? ", outlined" : ", plain"));
      engine::SceneObject& canvas = MakeCanvas();
      // The backing is made before the label because later siblings are drawn over earlier ones.
      MakeImage(canvas, {0, 0}, {kWidth, kHeight}, glm::vec4(ground.colour, 1.0f), ImageShape::Rectangle);
      engine::Text* label = &MakeLabel(canvas);
      if (outlined) {
        label->outlineColor = {0.0f, 0.0f, 1.0f, 1.0f};
        label->outlineWidth = 3.0f;
      }
      // Neither backing can pass for the rim: white has too much red and green, black too little
      // blue. A plain label must therefore give exactly zero.
      const LabelPixels found =
          Measure(Frame(), [](RgbImage::Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; });
      ASSERT_GT(found.ink, 100) << "the glyphs are drawn";
      if (!outlined) {
        EXPECT_EQ(found.rim, 0);
      } else {
        EXPECT_GT(found.rim, found.ink / 3) << "a rim all round";
        // The rim reaches about its width beyond the glyphs on every side.
        for (int axis = 0; axis < 2; ++axis) {
          // An outline 3 wide may reach 2 to 4 pixels past the ink, which leaves room for soft
          // edges.
          EXPECT_NEAR(found.inkLow[axis] - found.rimLow[axis], 3, 1) << "axis " << axis;
          EXPECT_NEAR(found.rimHigh[axis] - found.inkHigh[axis], 3, 1) << "axis " << axis;
        }
      }
      Engine().Destroy(canvas);
      Step();
    }
  }
}

TEST_F(InterfaceLookTest, AShadowFallsBesideTheGlyphsByItsOffset) {
  engine::SceneObject& canvas = MakeCanvas();
  MakeImage(canvas, {0, 0}, {kWidth, kHeight}, {1, 1, 1, 1}, ImageShape::Rectangle);
  engine::Text* label = &MakeLabel(canvas);
  label->shadowColor = {0.0f, 0.0f, 0.0f, 1.0f};
  // Five to the right and four down, as y points up.
  label->shadowOffset = {5.0f, -4.0f};
  // The dark pixels found as the rim are here the part of the shadow that the glyphs leave
  // uncovered.
  const LabelPixels found =
      Measure(Frame(), [](RgbImage::Pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; });
  ASSERT_GT(found.ink, 100);
  ASSERT_GT(found.rim, 50) << "no shadow";
  EXPECT_NEAR(found.rimHigh.x - found.inkHigh.x, 5, 1);
  EXPECT_NEAR(found.inkLow.y - found.rimLow.y, 4, 1);
  // The shadow's own left and top edges lie under or inside the extent of the glyphs, so no dark
  // pixel may stick out on those two sides.
  EXPECT_GE(found.rimLow.x, found.inkLow.x) << "nothing on the side away from the offset";
  EXPECT_LE(found.rimHigh.y, found.inkHigh.y);
}

TEST_F(InterfaceLookTest, AFadingLabelFadesItsOutlineWithIt) {
  engine::SceneObject& canvas = MakeCanvas();
  MakeImage(canvas, {0, 0}, {kWidth, kHeight}, {1, 1, 1, 1}, ImageShape::Rectangle);
  engine::Text* label = &MakeLabel(canvas);
  // Only the label's alpha is halved. The outline colour stays opaque, so any fading of the rim
  // has to come from the label.
  label->color.a = 0.5f;
  label->outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
  label->outlineWidth = 3.0f;
  const RgbImage frame = Frame();
  int halfGrey = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const RgbImage::Pixel p = PixelAt(frame, x, y);
      // Black at half strength over white gives about 128, and so do the green and blue of half
      // red over white. If the glyph were blended on top of an already blended rim, those channels
      // would drop to about 64 and fail here.
      ASSERT_GE(std::min({p.r, p.g, p.b}), 120) << "darker than half the rim at " << x << ", " << y;
      halfGrey += Near(p, {128, 128, 128});
    }
  }
  EXPECT_GT(halfGrey, 50) << "the rim is drawn at half its colour";
}

// A label that a tween grows and shrinks is rendered once per step of its scale, not once per frame; a steady one
// once.
TEST_F(InterfaceLookTest, GrowingLabelsRenderATexturePerStepAndSteadyOnesOnce) {
  // A renderer apart from the fixture's, so the count covers just the draws made by drawAt.
  engine::InterfaceRenderer interface(window_->Api(), engine::FindDejaVuSans().value_or(""), std::size_t{8} << 20);
  engine::SceneObject& canvas = MakeCanvas();
  auto* steady = MakeRect(canvas, {10, 10}, {150, 40}).Owner().AddComponent<engine::Text>();
  steady->SetText("steady");
  steady->fontSize = 20;
  auto* pulsing = MakeRect(canvas, {10, 60}, {150, 100}).Owner().AddComponent<engine::Text>();
  pulsing->SetText("pulse");
  pulsing->fontSize = 20;
  const auto drawAt = [&](float scale) {
    pulsing->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    Step();
    interface.Draw(window_->DrawableSize());
  };
  // One texture for the steady label and one for the pulsing label at scale 1.
  drawAt(1.0f);
  EXPECT_EQ(interface.TextsRendered(), 2u);
  // Three cycles of 61 frames up and 61 down make 366 draws. Only the first climb may add
  // textures, and the way down and later cycles must find them again.
  for (int cycle = 0; cycle < 3; ++cycle) {
    for (int frame = 0; frame <= 60; ++frame) drawAt(1.0f + 0.5f * static_cast<float>(frame) / 60.0f);
    for (int frame = 60; frame >= 0; --frame) drawAt(1.0f + 0.5f * static_cast<float>(frame) / 60.0f);
  }
  // Steps of a quarter octave from 1 to 1.5: 1.19, 1.41 and 1.68.
  EXPECT_EQ(interface.TextsRendered(), 5u);
}

}  // namespace
