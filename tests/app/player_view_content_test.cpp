/*
 * Plays the shipped content from the loader into level 1 by finger input and then measures the
 * player's view through the level's own camera. Positions of the pistol slide and the right hand
 * are projected into the viewport, first at rest and again while a touch is held, and the two
 * results are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/shipped_content_test.h"

// The player's pistol and hands as the shipped level 1 shows them through its main camera.
namespace {

class PlayerViewContentTest : public testing_support::ShippedContentTest {
 protected:
  // The loader brings up the start screen; a tap there loads level 1.
  void IntoLevelOne() {
    // A failed ASSERT in here leaves this helper but not the calling test; the caller's check that
    // Character exists stops it then.
    auto load = scenes.LoadSceneAsync(0);
    while (!load->IsDone()) Step();
    ASSERT_FALSE(load->Failed());
    scenes.SetActiveScene(0);
    StepSeconds(2.5);
    Tap();
    StepSeconds(3.0);
  }

  void Tap() {
    // Press and release each get a frame of their own, so the engine sees a finger go down before
    // it sees it lifted.
    Engine().GetInput().PressFinger(0, {960, 300});
    Step();
    Engine().GetInput().ReleaseFinger(0);
    Step();
  }
};

TEST_F(PlayerViewContentTest, ThePistolSitsLowRightAndRisesTowardTheMiddleWithItsLaserWhenAimed) {
  IntoLevelOne();
  const engine::SceneObject* character = Engine().FindObject("Character");
  ASSERT_NE(character, nullptr);
  const engine::Camera& camera = *character->FindChild("Camera")->GetComponent<engine::Camera>();
  const engine::Transform& slide = character->FindChild("Slide")->GetTransform();
  const engine::Transform& hand = character->FindChild("RightHand")->GetTransform();
  const engine::SceneObject& laser = *character->FindChild("LaserSight");

  const glm::vec3 atRest = camera.WorldToViewportPoint(slide.Position());
  // Depth is checked before x and y, because a point behind the camera can also project to
  // coordinates inside the view.
  EXPECT_GT(atRest.z, 0.0f) << "in front of the camera";
  EXPECT_GT(atRest.x, 0.55f);
  EXPECT_LT(atRest.x, 0.9f);
  EXPECT_GT(atRest.y, 0.1f);
  EXPECT_LT(atRest.y, 0.45f);
  const glm::vec3 handAtRest = camera.WorldToViewportPoint(hand.Position());
  EXPECT_GT(handAtRest.y, 0.0f) << "the hand shows at the bottom of the view";
  EXPECT_FALSE(laser.ActiveInHierarchy());

  // The round starts; at the first shooting position a held touch aims.
  Tap();
  StepSeconds(8.0);
  // Not a Tap: the finger stays down through the checks below, which read the pose of a held aim.
  Engine().GetInput().PressFinger(0, {960, 540});
  StepSeconds(1.2);
  ASSERT_TRUE(laser.ActiveInHierarchy()) << "aiming";
  const glm::vec3 aimed = camera.WorldToViewportPoint(slide.Position());
  EXPECT_GT(aimed.y, atRest.y + 0.03f) << "raised";
  EXPECT_LT(aimed.x - 0.5f, atRest.x - 0.5f) << "toward the middle";
  EXPECT_LT(aimed.y, 0.5f) << "still below the crosshair";
  const engine::Transform& beam = laser.FindChild("Beam")->GetTransform();
  // The dot product of two unit directions is the cosine of their angle, so 0.99 allows about 8
  // degrees between them.
  EXPECT_GT(glm::dot(beam.Forward(), camera.GetTransform().Forward()), 0.99f) << "the beam runs along the view";
  Engine().GetInput().ReleaseFinger(0);
  Step();
}

}  // namespace
