/*
 * Provides the canvas, rectangle and image builders shared by the interface tests, along with a
 * rectangle comparison. Each builder adds to the one before it: an image is a rectangle object
 * with one more component, and a rectangle needs a parent that already exists. All objects belong
 * to the test's engine, so the returned references must not be used after tear-down.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace ui_testing {

// The defaults give a square of 100 by 100 centred on the parent's middle.
struct RectLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};
};

// Each edge is compared separately, so a failure names the edge that is off.
inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

// Interface objects in a fresh engine; the screen goes back to its default size afterwards.
class UiTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // The screen size is static and would carry over into the next test, so it is restored even
    // when a test never changed it.
    engine::Screen::SetSize(1920, 1080);
  }

  engine::SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::SceneObject& object = Engine().CreateObject(name);
    object.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  engine::RectTransform& MakeRect(const std::string& name, engine::SceneObject& parent, const RectLayout& layout) {
    engine::SceneObject& object = Engine().CreateObject(name, &parent.GetTransform());
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->sizeDelta = layout.sizeDelta;
    // The position is set last, once the anchors, pivot and size it relates to are in place.
    rect->SetAnchoredPosition(layout.anchoredPosition);
    return *rect;
  }

  engine::Image& MakeImage(const std::string& name, engine::SceneObject& parent, const RectLayout& layout) {
    return *MakeRect(name, parent, layout).Owner().AddComponent<engine::Image>();
  }
};

}  // namespace ui_testing
