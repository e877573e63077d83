/*
 * Loads the first scene, gives it time to bring up the start screen, then samples the camera once
 * a second for 40 seconds. Each sample checks the distance since the last one and where the shed
 * appears in the view; the outermost x positions show at the end how far the camera ranged.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object_paths.h"
#include "engine/scene/scene.h"
#include "support/shipped_content_test.h"

// The start screen as authored: its backdrop under the slowly moving view.
namespace {

class StartScreenContentTest : public testing_support::ShippedContentTest {};

TEST_F(StartScreenContentTest, TheViewDriftsSlowlyAndKeepsTheStreetInSight) {
  auto load = scenes.LoadSceneAsync(0);
  while (!load->IsDone()) Step();
  ASSERT_FALSE(load->Failed());
  StepSeconds(3.0);  // the loader brings up the start screen
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  // Scene 1 rather than the loader's 0, so the hand-over has happened before anything is measured.
  ASSERT_EQ(camera->Owner().GetScene()->BuildIndex(), 1);
  const engine::SceneObject* street = engine::FindObjectAtPath(Engine(), "Backdrop/Shed");
  ASSERT_NE(street, nullptr);

  glm::vec3 previous = camera->GetTransform().Position();
  float leftmost = previous.x;
  float rightmost = previous.x;
  for (int second = 0; second < 40; ++second) {
    StepSeconds(1.0);
    const glm::vec3 position = camera->GetTransform().Position();
    EXPECT_LT(glm::distance(position, previous), 1.0f) << "a slow drift, at " << second << " s";
    previous = position;
    leftmost = std::min(leftmost, position.x);
    rightmost = std::max(rightmost, position.x);
    const glm::vec3 seen = camera->WorldToViewportPoint(street->GetTransform().Position());
    // A point behind the camera can still project into the middle of the view, so depth is checked
    // apart.
    EXPECT_GT(seen.z, 0.0f) << second;
    EXPECT_TRUE(seen.x > 0.2f && seen.x < 0.8f && seen.y > 0.2f && seen.y < 0.8f)
        << "the street stays in the middle of the view at " << second << " s: " << seen.x << ", " << seen.y;
  }
  // The limit per second alone would pass a camera that stands still.
  EXPECT_GT(rightmost - leftmost, 2.0f) << "the view moves";
}

}  // namespace
