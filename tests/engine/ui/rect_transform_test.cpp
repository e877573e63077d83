/*
 * Checks how a canvas scales with the screen and how rectangles lay out under it, in pixels from
 * the bottom left with y upwards. The canvas turns the screen size into one scale factor against a
 * 1920x1080 reference. Each rectangle is placed inside its parent from its anchors, pivot, size
 * and offset, with canvas units multiplied by that factor. Apart from one explicit Step, results
 * are read straight after a change, so layout has to be current whenever it is read.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui_test_fixture.h"

namespace {

using engine::Rect;
using engine::Screen;
using ui_testing::ExpectRectNear;
using ui_testing::RectLayout;
using ui_testing::UiTest;

// A screen size and match setting with the scale factor they should give. A match of 0 follows the
// width, 1 follows the height, and values between blend the logarithms of the two ratios.
struct ScaleCase {
  int width;
  int height;
  float match;
  float expected;
};

TEST_F(UiTest, CanvasScalesBetweenWidthAndHeightInLogSpace) {
  // 3840x1080 is 2 times the reference width and 1 times its height, so halfway in log space is
  // 2^((1 + 0) / 2) = sqrt(2), not the plain average of 1.5.
  const std::vector<ScaleCase> cases = {
      {1920, 1080, 0.5f, 1.0f},           {3840, 2160, 0.5f, 2.0f},
      {3840, 1080, 0.5f, std::sqrt(2.0f)}, {3840, 1080, 0.0f, 2.0f},
      {3840, 1080, 1.0f, 1.0f},           {0, 1080, 0.5f, 1.0f},  // an empty screen leaves the scale alone
      {1280, 720, 0.5f, 2.0f / 3.0f},     {1280, 720, 0.0f, 2.0f / 3.0f},
      // Portrait: the reference turned on its side scales by 1 halfway between width and height.
      {1080, 1920, 0.5f, 1.0f},           {1080, 1920, 0.0f, 0.5625f}, {1080, 1920, 1.0f, 1.0f / 0.5625f},
  };
  auto* canvas = MakeCanvas().GetComponent<engine::Canvas>();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
  }
}

struct AnchorCase {
  const char* name;
  // Holds anchor minimum, anchor maximum, pivot, size delta and anchored position, in that order.
  // The size delta is added to the span between the anchors: -100 on a full stretch makes it 100
  // narrower, while with equal anchors it is the size itself.
  RectLayout layout;
  Rect expected;  // at the reference resolution
};

TEST_F(UiTest, AnchorsAndPivotsPlaceRectanglesAtEveryScreenSize) {
  // In the last case the anchor (960, 540) plus the offset (100, 50) puts the pivot at (1060,
  // 590). A pivot of (1, 0) is the bottom right corner, so the 300x200 rectangle runs from (760,
  // 590) to (1060, 790).
  const std::vector<AnchorCase> cases = {
      {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {{0, 0}, {1920, 1080}}},
      {"stretch inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {0, 0}}, {{50, 25}, {1870, 1055}}},
      {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}}, {{0, 0}, {1920, 80}}},
      {"bottom left", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, {{10, 20}, {210, 120}}},
      {"top right", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}}, {{1710, 960}, {1910, 1060}}},
      {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0}}, {{810, 440}, {1110, 640}}},
      {"centre, corner pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {300, 200}, {100, 50}}, {{760, 590}, {1060, 790}}},
  };
  engine::SceneObject& canvas = MakeCanvas();
  std::vector<engine::RectTransform*> rects;
  for (const AnchorCase& c : cases) rects.push_back(&MakeRect(c.name, canvas, c.layout));

  // Both sizes have the reference's shape, so the expected rectangles simply multiply by the
  // scale, while AnchoredPosition stays in canvas units.
  for (const float scale : {1.0f, 2.0f}) {
    Screen::SetSize(static_cast<int>(1920 * scale), static_cast<int>(1080 * scale));
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(testing::Message() << cases[i].name << " at scale " << scale);
      const Rect expected{cases[i].expected.min * scale, cases[i].expected.max * scale};
      ExpectRectNear(rects[i]->WorldRect(), expected);
      EXPECT_NEAR(rects[i]->AnchoredPosition().x, cases[i].layout.anchoredPosition.x, 1e-3f);
      EXPECT_NEAR(rects[i]->AnchoredPosition().y, cases[i].layout.anchoredPosition.y, 1e-3f);
      // The transform's world position is the pivot's screen point.
      const glm::vec2 pivotPoint = glm::mix(expected.min, expected.max, cases[i].layout.pivot);
      EXPECT_NEAR(rects[i]->GetTransform().Position().x, pivotPoint.x, 1e-3f);
      EXPECT_NEAR(rects[i]->GetTransform().Position().y, pivotPoint.y, 1e-3f);
    }
  }
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

// At any size the stretched rectangle covers the screen and a corner badge keeps its corner, its size scaled by
// the canvas, its shape kept.
TEST_F(UiTest, CornersAndStretchesHoldAtLandscapeAndPortraitSizes) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& full = MakeRect("full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  engine::RectTransform& topRight = MakeRect("top right", canvas, {{1, 1}, {1, 1}, {1, 1}, {300, 120}, {-20, -10}});
  engine::RectTransform& centre = MakeRect("centre", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
  for (const ScreenCase screen : {ScreenCase{"1280x720", 1280, 720}, ScreenCase{"portrait 1080x2340", 1080, 2340},
                                  ScreenCase{"portrait 720x1280", 720, 1280}}) {
    SCOPED_TRACE(screen.name);
    Screen::SetSize(screen.width, screen.height);
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // Works the scale out separately for a match of 0.5. At 1280x720 both ratios are 2/3, and so
    // is the scale; at 1080x2340 they are 0.5625 and about 2.167, which gives about 1.104.
    const float scale = std::exp2(0.5f * (std::log2(w / 1920.0f) + std::log2(h / 1080.0f)));
    EXPECT_NEAR(canvas.GetComponent<engine::Canvas>()->ScaleFactor(), scale, 1e-5f);
    ExpectRectNear(full.WorldRect(), {{0, 0}, {w, h}});
    ExpectRectNear(topRight.WorldRect(), {{w - 320 * scale, h - 130 * scale}, {w - 20 * scale, h - 10 * scale}});
    ExpectRectNear(centre.WorldRect(), {{w / 2 - 100 * scale, h / 2 - 50 * scale}, {w / 2 + 100 * scale, h / 2 + 50 * scale}});
  }
}

TEST_F(UiTest, StretchedCanvasCoversAScreenOfAnotherShape) {
  Screen::SetSize(2560, 1080);
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& full = MakeRect("full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  engine::RectTransform& corner = MakeRect("corner", canvas, {{1, 0}, {1, 0}, {1, 0}, {100, 100}, {0, 0}});
  ExpectRectNear(full.WorldRect(), {{0, 0}, {2560, 1080}});
  // The width ratio is 4/3 and the height ratio 1, so the scale is about 1.155 and the 100-unit
  // square covers about 115 pixels.
  const float scale = canvas.GetComponent<engine::Canvas>()->ScaleFactor();
  ExpectRectNear(corner.WorldRect(), {{2560 - 100 * scale, 0}, {2560, 100 * scale}});
}

TEST_F(UiTest, NestedRectanglesLayOutInsideTheirParent) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& panel = MakeRect("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400}, {0, 0}});
  engine::RectTransform& badge =
      MakeRect("badge", panel.Owner(), {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}});
  engine::RectTransform& inset =
      MakeRect("inset", panel.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
  engine::RectTransform& deep =
      MakeRect("deep", inset.Owner(), {{1, 0}, {1, 0}, {1, 0}, {30, 30}, {0, 0}});

  // The badge's top left pivot is the panel's top left (560, 740) plus (10, -10), so it extends
  // right and down from (570, 730). The deep rectangle sits in the bottom right corner of inset,
  // and so depends on two levels of parents.
  ExpectRectNear(panel.WorldRect(), {{560, 340}, {1360, 740}});
  ExpectRectNear(badge.WorldRect(), {{570, 680}, {670, 730}});
  ExpectRectNear(inset.WorldRect(), {{570, 350}, {1350, 730}});
  ExpectRectNear(deep.WorldRect(), {{1320, 350}, {1350, 380}});

  // Resizing the parent carries the children along.
  panel.sizeDelta = {400, 200};
  // The panel now spans (760, 440) to (1160, 640). Only its size was written, yet deep moves too,
  // because inset stretches with the panel.
  ExpectRectNear(badge.WorldRect(), {{770, 580}, {870, 630}});
  ExpectRectNear(deep.WorldRect(), {{1120, 450}, {1150, 480}});
}

TEST_F(UiTest, TransformScaleAppliesAroundThePivotAndToChildren) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& centred =
      MakeRect("centred", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
  centred.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
  ExpectRectNear(centred.WorldRect(), {{660, 390}, {1260, 690}});

  engine::RectTransform& cornered = MakeRect("cornered", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0}});
  cornered.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::RectTransform& child =
      MakeRect("child", cornered.Owner(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}});
  ExpectRectNear(cornered.WorldRect(), {{960, 540}, {1360, 740}});
  // The child's centre lies 100 by 50 units from the parent's corner, doubled to reach (1160,
  // 640), and its 50-unit sides double to 100.
  ExpectRectNear(child.WorldRect(), {{1110, 590}, {1210, 690}});

  // Scaled to nothing it covers no point, not even its pivot.
  cornered.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(cornered.ContainsScreenPoint({960, 540}));
}

TEST_F(UiTest, ATurnedRectangleContainsExactlyItsTurnedArea) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& bar = MakeRect("bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}, {0, 0}});
  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn makes the 200x50 bar 50 wide and 200 tall: 80 pixels up is now inside, and 80
  // pixels sideways, inside before the turn, is outside.
  EXPECT_TRUE(bar.ContainsScreenPoint({960, 540 + 80}));
  EXPECT_FALSE(bar.ContainsScreenPoint({960 + 80, 540}));
  ExpectRectNear(bar.WorldRect(), {{935, 440}, {985, 640}});
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPositionWhichFollowsTheScreen) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::RectTransform& icon = MakeRect("icon", canvas, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -20}});
  // As a tween or a script placing the icon at a screen point does.
  icon.GetTransform().SetPosition({1000, 500, 0});
  // Measured from the top right anchor: 1000 - 1920 = -920 and 500 - 1080 = -580.
  EXPECT_NEAR(icon.AnchoredPosition().x, -920.0f, 1e-3f);
  EXPECT_NEAR(icon.AnchoredPosition().y, -580.0f, 1e-3f);

  // The canvas's pass each frame keeps the transform in step with a new screen size, unread.
  Screen::SetSize(3840, 2160);
  Step();
  // The scale is now 2, so the kept offset of (-920, -580) units doubles in pixels and puts the
  // icon at (2000, 1000).
  EXPECT_NEAR(icon.GetTransform().Position().x, 3840 - 920 * 2, 1e-2f);
  EXPECT_NEAR(icon.GetTransform().Position().y, 2160 - 580 * 2, 1e-2f);

  // An explicit anchored position wins over a move not yet taken in.
  icon.GetTransform().SetPosition({5, 5, 0});
  icon.SetAnchoredPosition({-10, -20});
  ExpectRectNear(icon.WorldRect(), {{3840 - 120, 2160 - 140}, {3840 - 20, 2160 - 40}});
}

TEST_F(UiTest, ACanvasUnderAnotherObjectStillCoversTheScreen) {
  // The canvas has to cancel this offset, scale and turn; if it took them in, the stretched
  // rectangle would no longer match the screen.
  engine::SceneObject& holder = Engine().CreateObject("holder");
  holder.GetTransform().SetPosition({300, -40, 7});
  holder.GetTransform().SetLocalScale({3, 3, 3});
  holder.GetTransform().SetLocalEulerAngles({0, 0, 30});
  engine::SceneObject& canvas = Engine().CreateObject("canvas", &holder.GetTransform());
  canvas.AddComponent<engine::Canvas>();
  engine::RectTransform& full = MakeRect("full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  ExpectRectNear(full.WorldRect(), {{0, 0}, {1920, 1080}}, 1e-2f);
}

}  // namespace
