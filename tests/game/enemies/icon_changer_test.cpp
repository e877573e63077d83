/*
 * Drives an enemy's screen icon frame by frame and checks when it is shown, how it grows and
 * shrinks, and where it is placed. The fixture supplies a main camera, and BuildEnemy puts
 * together an enemy with its icon from code; moving the enemy in or out of view is what triggers
 * the changes. Scale runs from 1 at rest to 2 when grown, over one second each way, and the base
 * icon's active flag tells whether it is shown. The last test puts the shipped template in place
 * of the hand-built icon.
 */
#include "game/enemies/icon_changer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/content_setup.h"
#include "engine/content/content_library.h"
#include "engine/content/content_template.h"
#include "engine/content/registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using Behavior = IconChanger::BehaviorOfIcon;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One physics step a frame.
constexpr float kPhysicsFrame = 0.02f;
constexpr glm::vec3 kInView{0.0f, 0.0f, 10.0f};
// At 60 m sideways and only 10 m ahead, the enemy is about 80 degrees off the view axis, well
// outside the picture.
constexpr glm::vec3 kOffRight{60.0f, 0.0f, 10.0f};
constexpr glm::vec3 kOffLeft{-60.0f, 0.0f, 10.0f};

// The main camera at the origin looking along +z over a 1920 x 1080 screen, and an enemy with its icon:
//
//   Enemy                 walks; the icon follows it
//   +- Icon               IconChanger at the enemy's origin, one-second animations
//      +- Point           IconPosition, two metres up
//      +- Canvas          screen-space canvas
//         +- BaseIcon     anchored at the centre, hidden until shown
//            +- BodyLeft
//            +- BodyRight
class IconChangerTest : public testing_support::QuietEngineTest {
 protected:
  // Creates only the camera, found through its MainCamera tag. The enemy is left to BuildEnemy,
  // because its behaviour and place differ from test to test.
  void SetUp() override {
    engine::SceneObject& view = Engine().CreateObject("Camera");
    view.SetTag("MainCamera");
    camera = view.AddComponent<engine::Camera>();
  }

  // Built in the test body, so that a test can change the icon's authoring before its first frame.
  void BuildEnemy(Behavior behavior, glm::vec3 at = kInView) {
    // The scope lasts to the end of the function. The icon component is added early and its
    // references are filled in as the parts are created, with no frame stepped in between.
    engine::Engine::ConstructionScope scope(Engine());
    enemy = &Engine().CreateObject("Enemy");
    enemy->GetTransform().SetPosition(at);
    engine::SceneObject& holder = Child(*enemy, "Icon");
    icon = holder.AddComponent<IconChanger>();
    icon->Behavior = behavior;
    engine::SceneObject& point = Child(holder, "Point");
    point.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    icon->IconPosition = &point;
    engine::SceneObject& canvas = Child(holder, "Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& base = Child(canvas, "BaseIcon");
    rect = base.AddComponent<engine::RectTransform>();
    icon->BaseIcon = base.AddComponent<engine::Image>();
    // Matches the hidden start that Shown() reports; from here on the icon itself has to switch
    // this object on.
    base.SetActive(false);
    icon->BodyLeft = Child(base, "BodyLeft").AddComponent<engine::Image>();
    icon->BodyRight = Child(base, "BodyRight").AddComponent<engine::Image>();
    for (const engine::Ref<engine::Image>& body : {icon->BodyLeft, icon->BodyRight}) {
      body->Owner().AddComponent<engine::RectTransform>();
    }
  }

  engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    return Engine().CreateObject(name, &parent.GetTransform());
  }

  // Rounds instead of truncating, because a quotient such as 0.7 / 0.02 may come out just under 35
  // in floating point and would lose a frame.
  void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kPhysicsFrame)), kPhysicsFrame); }
  void MoveEnemy(glm::vec3 to) { enemy->GetTransform().SetPosition(to); }
  float Scale() const { return rect->GetTransform().LocalScale().x; }
  // Reads the base icon's own flag, which stays the same when a parent such as the enemy is
  // deactivated.
  bool Shown() const { return rect->Owner().ActiveSelf(); }
  // The largest icon scale seen over the next `seconds`.
  float LargestScaleOver(float seconds) {
    // Starts from the current scale and looks after each single frame, so a peak that is reached
    // and left again within the time span is still caught.
    float largest = Scale();
    for (float passed = 0.0f; passed < seconds; passed += kPhysicsFrame) {
      Step(1, kPhysicsFrame);
      largest = std::max(largest, Scale());
    }
    return largest;
  }

  engine::Camera* camera = nullptr;
  engine::SceneObject* enemy = nullptr;
  IconChanger* icon = nullptr;
  engine::RectTransform* rect = nullptr;
};

TEST_F(IconChangerTest, WatchedFromTheCameraTheIconShowsOnlyWhileTheEnemyIsOffScreen) {
  BuildEnemy(Behavior::HideWhenCameraLooking);
  Seconds(2.0f);
  EXPECT_FALSE(Shown()) << "an enemy in view needs no icon";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  MoveEnemy(kOffRight);
  Seconds(0.1f);
  EXPECT_TRUE(Shown()) << "shown as soon as it starts to grow";
  // Half a second after the move a linear growth from 1 to 2 would be at 1.5. The expected 1.45
  // with its tolerance of 0.06 leaves a few frames of 0.02 s for the loop to notice the enemy and
  // begin.
  Seconds(0.4f);
  EXPECT_NEAR(Scale(), 1.45f, 0.06f) << "halfway through a linear one-second growth";
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  EXPECT_TRUE(Shown());

  MoveEnemy(kInView);
  // The mirror of the growth: 1.5 would be the exact middle, and a start a few frames late leaves
  // the scale slightly above it.
  Seconds(0.5f);
  EXPECT_NEAR(Scale(), 1.55f, 0.06f) << "shrinking over the same second";
  EXPECT_TRUE(Shown()) << "hidden only once it has shrunk";
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Shown());
}

TEST_F(IconChangerTest, AGrowthRunsToItsEndBeforeTheLoopLooksAgain) {
  BuildEnemy(Behavior::HideWhenCameraLooking, kOffRight);
  Seconds(0.3f);
  // The enemy returns about a third of the way through the growth. The following second is long
  // enough to hold the rest of it, so the largest scale must still reach 2.
  MoveEnemy(kInView);
  EXPECT_NEAR(LargestScaleOver(1.0f), 2.0f, 1e-4f) << "coming back into view does not cut the growth short";
  Seconds(1.2f);
  EXPECT_FALSE(Shown());
}

struct PlacementCase {
  const char* name;
  glm::vec3 enemy;
  std::optional<float> clampedX;  // the icon's screen x where it is clamped; its y is always the projection's
};

class IconPlacementTest : public IconChangerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(IconPlacementTest, TheIconKeepsTwentyPixelsInsideTheSideEdgesAtTheProjectedHeight) {
  BuildEnemy(Behavior::AlwaysVisible, GetParam().enemy);
  Seconds(0.1f);
  // The icon follows its IconPosition point, which BuildEnemy puts two metres above the enemy, so
  // that point is projected and not the enemy's origin.
  const glm::vec3 projected = camera->WorldToScreenPoint(GetParam().enemy + glm::vec3(0.0f, 2.0f, 0.0f));
  const glm::vec3 placed = rect->GetTransform().Position();
  // A case without a clamped value expects the plain projection. The clamped ones are 20 and 1920
  // - 20 = 1900.
  EXPECT_NEAR(placed.x, GetParam().clampedX.value_or(projected.x), 1e-2f);
  EXPECT_NEAR(placed.y, projected.y, 1e-2f);
  EXPECT_EQ(placed.z, 0.0f) << "the depth of the projection is ignored";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, IconPlacementTest,
    ::testing::Values(PlacementCase{"FarLeft", {-500.0f, 0.0f, 10.0f}, 20.0f},
                      PlacementCase{"FarRight", {500.0f, 0.0f, 10.0f}, 1900.0f},
                      PlacementCase{"FarRightAndHighAboveTheScreen", {500.0f, 80.0f, 10.0f}, 1900.0f},
                      PlacementCase{"InViewWhereProjected", {2.0f, -1.0f, 10.0f}, std::nullopt}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(IconChangerTest, AnIconHighAboveTheScreenIsNotPulledDown) {
  // Only the sides are clamped: x is held at the right edge here while y stays above the top of
  // the screen.
  BuildEnemy(Behavior::AlwaysVisible, {500.0f, 80.0f, 10.0f});
  Seconds(0.1f);
  EXPECT_GT(rect->GetTransform().Position().y, static_cast<float>(engine::Screen::Height()));
}

TEST_F(IconChangerTest, CrossingItsAnchorTheIconTurnsAboutOneSeventyNineDegreesAndSwapsItsBody) {
  BuildEnemy(Behavior::AlwaysVisible, kOffRight);
  Seconds(0.1f);
  const glm::quat right = rect->GetTransform().LocalRotation();
  EXPECT_FLOAT_EQ(glm::degrees(glm::angle(right)), 0.0f);
  EXPECT_TRUE(icon->BodyRight->Owner().ActiveSelf());
  EXPECT_FALSE(icon->BodyLeft->Owner().ActiveSelf());

  MoveEnemy(kOffLeft);
  Seconds(0.1f);
  const glm::quat left = rect->GetTransform().LocalRotation();
  // The 180 goes into the quaternion's z: 2 atan(180) of a turn, not a half turn.
  EXPECT_NEAR(glm::degrees(glm::angle(left)), 179.3634f, 1e-3f);
  // The angle alone does not tell which way the icon turned; the axis shows that it turns within
  // the screen's plane.
  const glm::vec3 axis = glm::axis(left);
  EXPECT_NEAR(axis.z, 1.0f, 1e-5f);
  EXPECT_FALSE(icon->BodyRight->Owner().ActiveSelf());
  EXPECT_TRUE(icon->BodyLeft->Owner().ActiveSelf());

  MoveEnemy(kOffRight);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(glm::degrees(glm::angle(rect->GetTransform().LocalRotation())), 0.0f) << "back as authored";
  EXPECT_TRUE(icon->BodyRight->Owner().ActiveSelf());
}

TEST_F(IconChangerTest, DyingWhileGrowingFinishesTheGrowthThenShrinksHidesAndEndsTheLoop) {
  BuildEnemy(Behavior::HideWhenCameraLooking, kOffRight);
  Seconds(0.3f);
  // Switched off while the icon is still growing. The growth ends about a second after its start
  // and the shrinking takes another, so 0.3 + 1.5 + 0.8 = 2.6 s covers both.
  icon->IsActive = false;
  EXPECT_NEAR(LargestScaleOver(1.5f), 2.0f, 1e-4f);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Shown());

  // Back from its pool and off screen again: the loop has ended for good.
  enemy->SetActive(false);
  Seconds(0.1f);
  enemy->SetActive(true);
  // Nothing sets IsActive again. Three seconds off screen would be ample for a full growth if the
  // loop were still running.
  Seconds(3.0f);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(IconChangerTest, AlwaysVisibleGrowsOnceAndStaysUntilSwitchedOff) {
  BuildEnemy(Behavior::AlwaysVisible);
  Seconds(1.2f);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // Leaving the view makes no difference to this behaviour: the scale stays at 2 and no second
  // growth begins.
  MoveEnemy(kOffLeft);
  Seconds(2.0f);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Scale(), 2.0f);

  icon->IsActive = false;
  Seconds(1.2f);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(IconChangerTest, WithoutAMainCameraTheIconStaysPutAndNothingIsLogged) {
  // Deactivated instead of left out, so the same camera can come back at the end of the test.
  camera->Owner().SetActive(false);
  BuildEnemy(Behavior::HideWhenCameraLooking, kOffRight);
  Step(1, kPhysicsFrame);  // the canvas lays the icon out where it was authored
  const glm::vec3 authored = rect->GetTransform().Position();
  Seconds(2.0f);
  const glm::vec3 now = rect->GetTransform().Position();
  EXPECT_NEAR(now.x, authored.x, 1e-3f);
  EXPECT_NEAR(now.y, authored.y, 1e-3f);
  EXPECT_FALSE(Shown());

  camera->Owner().SetActive(true);
  Seconds(0.1f);
  EXPECT_TRUE(Shown()) << "the loop waited; with a camera back it decides again";
}

TEST_F(IconChangerTest, AMissingImageIsOneErrorLineAndTheIconIsNeverShown) {
  BuildEnemy(Behavior::AlwaysVisible);
  // Cleared after building but before the first frame, so the icon starts with the reference
  // missing.
  icon->BodyLeft = engine::Ref<engine::Image>();
  Seconds(0.1f);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("BodyLeft")));
  // Filling the gap afterwards, with whatever image is at hand, must not bring the icon back: the
  // check was made at the start. The second TakeErrors also shows that the error is not logged
  // again on later frames.
  icon->BodyLeft = icon->BodyRight;
  Seconds(2.0f);
  EXPECT_FALSE(Shown()) << "the loop ended at its start";
  EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

// The shipped icon, instanced below an enemy as every enemy template does: it finds its parts, starts hidden with
// nothing under a finger, and shows once the enemy leaves the view.
TEST_F(IconChangerTest, TheShippedIconTemplateShowsItsEnemyOffScreenAndNeverStopsATouch) {
  engine::content::Registry registry;
  app::RegisterAllContentTypes(registry);
  engine::content::ContentLibrary library{registry, app::AssetsFolder()};
  const auto shipped = library.LoadTemplate("templates/enemy_icon.json");
  ASSERT_THAT(shipped.errors, ::testing::IsEmpty());
  // BuildEnemy is not used here, so enemy, icon and rect are set by hand; MoveEnemy, Scale and
  // Shown work through them.
  enemy = &Engine().CreateObject("Enemy");
  enemy->GetTransform().SetPosition(kInView);
  icon = Engine().Instantiate(*shipped.value, &enemy->GetTransform()).GetComponent<IconChanger>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->BaseIcon);
  rect = icon->BaseIcon->Rectangle();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(icon->GetTransform().Position(), kInView) << "at the enemy's origin";

  Seconds(1.0f);
  EXPECT_FALSE(Shown());
  MoveEnemy(kOffLeft);
  Seconds(1.2f);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  EXPECT_TRUE(icon->BodyLeft->Owner().ActiveSelf());
  for (const engine::Ref<engine::Image>& image : {icon->BaseIcon, icon->BodyLeft, icon->BodyRight}) {
    EXPECT_FALSE(image->raycastTarget) << image->Owner().Name();
  }
  // Grown at the left edge and turned to point there, the marker is whole on screen.
  for (const engine::Image* image : icon->BaseIcon->Owner().GetComponentsInChildren<engine::Image>()) {
    // Measured at full scale and already turned, when the marker is at its widest. The half pixel
    // allowed on the left absorbs rounding at the edge.
    const engine::Rect bounds = image->Rectangle()->WorldRect();
    EXPECT_GE(bounds.min.x, -0.5f) << image->Owner().Name();
    EXPECT_LE(bounds.max.x, static_cast<float>(engine::Screen::Width())) << image->Owner().Name();
  }
}

}  // namespace
}  // namespace game
