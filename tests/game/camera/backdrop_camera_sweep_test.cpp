/*
 * Lets the backdrop sweep run for a number of frames and compares the view with a place computed
 * separately, by turning the authored offset about the focus. The fixture sets the position before
 * adding the component and the remaining fields before the first step, so the swing starts from
 * the authored place.
 */
#include "game/camera/backdrop_camera_sweep.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

constexpr glm::vec3 kFocus{1.0f, 0.5f, 12.0f};
constexpr glm::vec3 kAuthored{1.0f, 2.5f, -8.0f};  // 20 m in front of the focus, 2 m above it

struct SweepCase {
  const char* name;
  int frames;
  // Where the view should be: degrees about the focus from the authored place (positive toward +x).
  float expectedDegrees;
};

// A view authored 20 m in front of the focus, swinging 15 degrees each way every 8 s.
class BackdropCameraSweepFixture : public testing_support::QuietEngineTest {
 protected:
  BackdropCameraSweepFixture() {
    engine::SceneObject& view = Engine().CreateObject("View");
    view.GetTransform().SetPosition(kAuthored);
    sweep = view.AddComponent<BackdropCameraSweep>();
    sweep->Focus = kFocus;
    sweep->ArcDegrees = 15.0f;
    sweep->Period = 8.0f;  // 480 frames
  }

  BackdropCameraSweep* sweep = nullptr;
};

class BackdropCameraSweepTest : public BackdropCameraSweepFixture, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(BackdropCameraSweepTest, SwingsOnALevelArcAboutTheFocusAndLooksAtIt) {
  Step(GetParam().frames);
  const engine::Transform& view = sweep->GetTransform();
  const glm::quat turn = glm::angleAxis(glm::radians(GetParam().expectedDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
  // The offset from the focus is (0, 2, -20). Turned by 15 degrees about y it becomes about
  // (-5.18, 2, -19.32): the height stays and the level distance is still 20.
  const glm::vec3 expected = kFocus + turn * (kAuthored - kFocus);
  EXPECT_NEAR(glm::distance(view.Position(), expected), 0.0f, 1e-3f) << GetParam().expectedDegrees;
  EXPECT_NEAR(view.Position().y, kAuthored.y, 1e-4f) << "the arc stays level";
  const glm::vec3 towardFocus = glm::normalize(kFocus - view.Position());
  EXPECT_GT(glm::dot(view.Forward(), towardFocus), 0.99999f) << "the view keeps looking at the focus";
}

// The angle follows a sine of the elapsed share of the period: 40 of 480 frames is a twelfth, or
// 30 degrees of phase, and 15 * sin(30) = 7.5. The case of 2520 frames is five periods and a
// quarter and must land where 120 does.
INSTANTIATE_TEST_SUITE_P(Swing, BackdropCameraSweepTest,
                         ::testing::Values(SweepCase{"FullyToPlusXAfterAQuarter", 120, 15.0f},
                                           SweepCase{"BackInTheMiddleAfterAHalf", 240, 0.0f},
                                           SweepCase{"FullyToMinusXAfterThreeQuarters", 360, -15.0f},
                                           SweepCase{"AgainAfterManyPeriods", 480 * 5 + 120, 15.0f},
                                           SweepCase{"HalfwayOutAfterATwelfth", 40, 7.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

using BackdropCameraSweepStillTest = BackdropCameraSweepFixture;

TEST_F(BackdropCameraSweepStillTest, NoPeriodHoldsTheAuthoredPlaceLookingAtTheFocus) {
  // Changed before the first frame. Dividing the time by this period would give no usable number,
  // and a NaN place would fail the checks below.
  sweep->Period = 0.0f;
  Step(200);
  EXPECT_NEAR(glm::distance(sweep->GetTransform().Position(), kAuthored), 0.0f, 1e-5f);
  EXPECT_GT(glm::dot(sweep->GetTransform().Forward(), glm::normalize(kFocus - kAuthored)), 0.99999f);
}

}  // namespace
}  // namespace game
