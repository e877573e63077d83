/*
 * Checks which graphic a screen point hits, how objects are found by name, and how the input's
 * pointer test uses both touches and drawing order. The tests build small canvases with the
 * fixture and stack equal squares on one point, so the draw order decides the answer. They then
 * hide, disable or untarget the upper graphics and expect the next one down. Touches take one more
 * stage: a finger is pressed or moved, an engine step runs, and only then is the pointer test
 * asked.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "ui_test_fixture.h"

namespace {

using ui_testing::RectLayout;
using ui_testing::UiTest;

// Both anchors meet at the parent's centre, so sizeDelta is the whole size. On the default 1920 by
// 1080 screen the square runs from (860, 440) to (1060, 640), with kMiddle at its centre and (10,
// 10) well outside.
const RectLayout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}};
const glm::vec2 kMiddle{960, 540};

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float given;
    float expected;
  };
  // NaN compares false with every number, so plain range comparisons need care with it. It comes
  // right after infinity, which leaves 1 in the shared image, so the expected 0 shows that NaN is
  // stored as 0 and not just ignored.
  const std::vector<Case> cases = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f},
                                   {INFINITY, 1.0f}, {NAN, 0.0f}};
  engine::Image image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    image.SetFillAmount(c.given);
    EXPECT_EQ(image.FillAmount(), c.expected);
  }
}

TEST_F(UiTest, TheLastDrawnTargetIsOnTop) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::Image& back = MakeImage("back", canvas, kCentre);
  engine::Image& front = MakeImage("front", canvas, kCentre);
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &front);

  // A child draws over its parent, and a later sibling of the parent over both.
  engine::Image& badge = MakeImage("badge", back.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The badge's anchors span its whole parent and its sizeDelta is zero, so it covers the same
  // square as the back image and all three contain the point.
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &front);
  front.Owner().SetActive(false);
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &badge);

  // Outside every rectangle there is nothing.
  EXPECT_EQ(engine::TopmostGraphicAt({10, 10}), nullptr);
}

TEST_F(UiTest, CanvasesDrawBySortingOrderThenByTheOrderTheyCameIn) {
  // The overlay is created first, so creation order alone would draw it at the bottom; its sorting
  // order of 5 has to outweigh that.
  engine::SceneObject& overlay = MakeCanvas("overlay", 5);
  engine::SceneObject& first = MakeCanvas("first");
  engine::SceneObject& second = MakeCanvas("second");
  engine::Image& overlayImage = MakeImage("overlay image", overlay, kCentre);
  engine::Image& firstImage = MakeImage("first image", first, kCentre);
  engine::Image& secondImage = MakeImage("second image", second, kCentre);
  // The list runs from back to front, so its last entry is the one a point hits first.
  EXPECT_EQ(engine::GraphicsInDrawOrder(),
            (std::vector<engine::Graphic*>{&firstImage, &secondImage, &overlayImage}));
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &overlayImage);
  overlay.GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &secondImage);
}

TEST_F(UiTest, InactiveDisabledAndNonTargetGraphicsLetPointsThrough) {
  engine::SceneObject& canvas = MakeCanvas();
  engine::Image& below = MakeImage("below", canvas, kCentre);
  engine::Image& passive = MakeImage("passive", canvas, kCentre);
  // Each image made after the lowest one would cover it, so a single one that failed to let the
  // point through would be returned instead.
  passive.raycastTarget = false;
  engine::Image& hidden = MakeImage("hidden", canvas, kCentre);
  hidden.Owner().SetActive(false);
  engine::Image& off = MakeImage("off", canvas, kCentre);
  off.SetEnabled(false);
  engine::SceneObject& caption = MakeRect("caption", canvas, kCentre).Owner();
  engine::Text& label = *caption.AddComponent<engine::Text>();
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &below);

  // A label only stops a pointer when made a target.
  label.raycastTarget = true;
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), &label);

  // Nothing inside an inactive canvas is hit.
  canvas.SetActive(false);
  EXPECT_EQ(engine::TopmostGraphicAt(kMiddle), nullptr);
}

TEST_F(UiTest, TheInstalledPointerTestAsksAboutTheFingersTouch) {
  engine::SceneObject& canvas = MakeCanvas();
  MakeImage("panel", canvas, kCentre);
  engine::Input& input = Engine().GetInput();
  EXPECT_FALSE(input.IsPointerOverUI());  // no event system yet

  Engine().CreateObject("events").AddComponent<engine::EventSystem>();
  input.PressFinger(0, kMiddle);
  // The ids 0 and 3 leave a gap: the second touch is not the fourth in the list, so an id must be
  // matched and not used as a position.
  input.PressFinger(3, {10, 10});
  Step();
  EXPECT_TRUE(input.IsPointerOverUI(0));
  EXPECT_TRUE(input.IsPointerOverUI());  // the default pointer is finger 0
  EXPECT_FALSE(input.IsPointerOverUI(3));
  EXPECT_FALSE(input.IsPointerOverUI(7));  // not touching

  // It follows the finger within the frame's touch list.
  input.MoveFinger(3, kMiddle);
  Step();
  EXPECT_TRUE(input.IsPointerOverUI(3));
}

TEST_F(UiTest, InterfaceObjectsAreFoundByNameWithTheirScreenCentre) {
  engine::SceneObject& canvas = MakeCanvas();
  // With anchors and pivot at the lower corner, the rectangle starts at (100, 50) and ends at
  // (300, 150), which puts its centre at (200, 100).
  engine::RectTransform& play = MakeRect("Play", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 50}});
  engine::SceneObject* found = engine::FindInterfaceObject("Play");
  ASSERT_EQ(found, &play.Owner());
  EXPECT_EQ(engine::ScreenCentreOf(*found), glm::vec2(200, 100));

  // Of two with one name the one drawn on top is taken; inactive ones are not.
  engine::RectTransform& overPlay = MakeRect("Play", canvas, kCentre);
  EXPECT_EQ(engine::FindInterfaceObject("Play"), &overPlay.Owner());
  overPlay.Owner().SetActive(false);
  EXPECT_EQ(engine::FindInterfaceObject("Play"), &play.Owner());
  EXPECT_EQ(engine::ScreenCentreOf(overPlay.Owner()), std::nullopt);

  // Objects outside a canvas, or without a rectangle, are not interface objects.
  Engine().CreateObject("Loose");
  // This one has a canvas as its parent but no RectTransform, while the loose object has neither.
  Engine().CreateObject("Bare", &canvas.GetTransform());
  EXPECT_EQ(engine::FindInterfaceObject("Loose"), nullptr);
  EXPECT_EQ(engine::FindInterfaceObject("Bare"), nullptr);
}

}  // namespace
