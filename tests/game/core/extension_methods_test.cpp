/*
 * Exercises the static gameplay helpers: the shooting ray, percentage draws, vector maths, time
 * scaling, screen tests and a delay for coroutines. Several of them read or write engine-wide
 * state, namely the random generator, the time scale, the screen size and the main camera. Each
 * test therefore sets up that state before it calls the helper. Expected values are worked out
 * from the geometry or the odds, with tolerances where float rounding or chance plays a part.
 */
#include "game/core/extension_methods.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/services/random.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

class ShootingDistanceTest : public testing_support::EngineTest {
 protected:
  // The shooter looks along +z and the target's centre is 5 units ahead. The default box reaches
  // 0.5 to each side of its centre, so the ray meets the near face at 5 - 0.5 = 4.5.
  ShootingDistanceTest() {
    shooter.GetTransform().SetPosition({0, 1, 0});
    target.SetLayer(3);
    target.GetTransform().SetPosition({0, 1, 5});
    target.AddComponent<engine::BoxCollider>();
  }

  engine::SceneObject& shooter = Engine().CreateObject("shooter");
  engine::SceneObject& target = Engine().CreateObject("target");
};

TEST_F(ShootingDistanceTest, ReportsTheObjectOnlyWhenTheMaskIsExactlyItsLayer) {
  const auto [hit, object] = ExtensionMethods::SearchObjectWithinShootingDistance(shooter.GetTransform(), LayerBit(3));
  EXPECT_EQ(object.Get(), &target);
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.collider->Owner().Name(), "target");

  // The wider mask still lets the ray hit the target, but the mask no longer equals the single bit
  // of layer 3, so the object comes back empty. Callers must test the object, not the hit record,
  // to know whether the target counts.
  const auto [hitOfTwo, objectOfTwo] =
      ExtensionMethods::SearchObjectWithinShootingDistance(shooter.GetTransform(), LayerBit(3) | LayerBit(4));
  EXPECT_FALSE(objectOfTwo.Exists());
  EXPECT_EQ(hitOfTwo.collider.Get(), hit.collider.Get()) << "the hit record is filled all the same";
  EXPECT_FLOAT_EQ(hitOfTwo.distance, 4.5f);
}

TEST_F(ShootingDistanceTest, ReportsLayerZeroForTheMaskOfOne) {
  // Layer 0 has the bit 1u << 0 = 1, the smallest mask that names a layer.
  target.SetLayer(0);
  const auto [hit, object] = ExtensionMethods::SearchObjectWithinShootingDistance(shooter.GetTransform(), 1u);
  EXPECT_EQ(object.Get(), &target);
}

TEST_F(ShootingDistanceTest, CastsAlongTheTransformsForwardAxisWithoutALengthLimit) {
  // The near face is at x = 5000 - 0.5 = 4999.5. The tolerance is wide because a 90 degree turn in
  // floats is slightly off and coordinates this large carry few decimals.
  target.GetTransform().SetPosition({5000, 1, 0});
  shooter.GetTransform().SetEulerAngles({0, 90, 0});  // forward turns toward +x

  const auto [hit, object] = ExtensionMethods::SearchObjectWithinShootingDistance(shooter.GetTransform(), LayerBit(3));

  EXPECT_EQ(object.Get(), &target);
  EXPECT_NEAR(hit.distance, 4999.5f, 1e-2f);
}

TEST_F(ShootingDistanceTest, AMissGivesAZeroedRecordAndNoObject) {
  shooter.GetTransform().SetEulerAngles({0, 180, 0});

  const auto [hit, object] = ExtensionMethods::SearchObjectWithinShootingDistance(shooter.GetTransform(), LayerBit(3));

  EXPECT_FALSE(object.Exists());
  EXPECT_TRUE(hit.collider.IsUnset());
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point, glm::vec3(0.0f));
  EXPECT_EQ(hit.normal, glm::vec3(0.0f));
}

// Adds each draw's result as 0 or 1. The count depends on the state of the global generator, which
// the caller has to seed first.
int Successes(int ratioChance, int max, int draws) {
  int successes = 0;
  for (int i = 0; i < draws; ++i)
    successes += ExtensionMethods::ReturnProbabilityWithCertainPercentage(ratioChance, max);
  return successes;
}

TEST(ExtensionMethodsTest, APercentageChanceSucceedsForDrawsUpToTheRatioIncluded) {
  // A fixed seed makes the counts below the same on each run, so the tolerances cannot fail now
  // and then.
  engine::Random::Global().Seed(1234);
  EXPECT_EQ(Successes(100, 100, 1000), 1000);
  // With ratio + 1 chances in 100, a ratio of 99 is already certain and -1 gives 0 chances in 100.
  EXPECT_EQ(Successes(99, 100, 1000), 1000);
  EXPECT_EQ(Successes(-1, 100, 1000), 0);
  // (ratio + 1) in max: 0 still succeeds about once in 100.
  EXPECT_NEAR(Successes(0, 100, 20000), 200, 60);
  // 31 chances in 100 over 20000 draws give 6200. The standard deviation is about 65, so a margin
  // of 300 is wide enough for chance yet would expose 30 in 100, which gives 6000, only if the
  // draw strayed little.
  EXPECT_NEAR(Successes(30, 100, 20000), 6200, 300);
}

TEST(ExtensionMethodsTest, DistanceAndDirectionBetweenPoints) {
  // The differences are 3, 4 and 0, so the length is the square root of 9 + 16 = 5.
  EXPECT_FLOAT_EQ(ExtensionMethods::CalculateDistanceToObject({1, 2, 3}, {4, 6, 3}), 5.0f);
  EXPECT_EQ(ExtensionMethods::GetDirections({0, 0, 0}, {0, 0, 5}), glm::vec3(0, 0, 1));
  // Two equal points have no direction: the zero vector is divided by its zero length and no
  // component stays finite. Callers must rule this case out themselves.
  const glm::vec3 same = ExtensionMethods::GetDirections({1, 1, 1}, {1, 1, 1});
  EXPECT_FALSE(std::isfinite(same.x) || std::isfinite(same.y) || std::isfinite(same.z));
}

TEST(ExtensionMethodsTest, TheRotationRelativeToAVectorTurnsByTheDirectionsComponentsInDegrees) {
  // The direction from the first point to the second is (0, 0, 1), and those components are taken
  // as Euler angles in degrees, which makes a turn of one degree about z. The distance of 5 has no
  // influence.
  const glm::quat rotation = ExtensionMethods::GetRotationRelativeToVector({0, 0, 0}, {0, 0, 5});
  const glm::quat oneDegreeAboutZ = glm::angleAxis(glm::radians(1.0f), glm::vec3(0, 0, 1));
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(rotation, oneDegreeAboutZ)), 1.0f, 1e-6f);
}

class PassingTimeTest : public testing_support::EngineTest {};

TEST_F(PassingTimeTest, SetsTheTimeScaleWithAProportionalPhysicsStepOrRestoresNormalSpeed) {
  struct Case {
    float time;
    float timeScale;
    float physicsStep;
  };
  // The physics step is 0.02 times the time scale, for example 0.1 * 0.02 = 0.002. The inputs -1
  // and -3 bring back scale 1 and step 0.02, whereas -0.5 is passed through and gives a step of
  // -0.01.
  for (const Case& c : {Case{0.1f, 0.1f, 0.002f}, Case{-1.0f, 1.0f, 0.02f}, Case{2.0f, 2.0f, 0.04f},
                        Case{-3.0f, 1.0f, 0.02f}, Case{-0.5f, -0.5f, -0.01f}}) {
    ExtensionMethods::PassingTime(c.time);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale) << "time " << c.time;
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), c.physicsStep) << "time " << c.time;
  }
}

class ScreenTest : public testing_support::EngineTest {
 protected:
  // The screen size is static and outlives the test, so it is saved before the change and put back
  // by the destructor. A width of 1000 also fixes the bounds that the rectangle test below
  // expects.
  ScreenTest() : savedWidth_(engine::Screen::Width()), savedHeight_(engine::Screen::Height()) {
    engine::Screen::SetSize(1000, 500);
  }
  ~ScreenTest() override { engine::Screen::SetSize(savedWidth_, savedHeight_); }

  // The helper under test finds its camera by itself, so the object needs the MainCamera tag.
  // Without such a camera it throws, as a later test shows.
  engine::Camera& MakeMainCamera() {
    engine::SceneObject& object = Engine().CreateObject("camera");
    object.SetTag("MainCamera");
    return *object.AddComponent<engine::Camera>();
  }

  // The world point that the camera at the origin, looking along +z, shows at this viewport point.
  static glm::vec3 AtViewport(const engine::Camera& camera, float x, float y, float depth) {
    // Half the height of the view at depth 1. Multiplied by the depth it gives the distance from
    // the view's centre to its upper border.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * camera.Aspect();
    // Inverts the perspective projection. Viewport x = 1 gives 0.5 * 2 = 1 times the half width at
    // that depth, which is the right border, and x = 0.5 gives 0, the centre.
    return {(x - 0.5f) * 2.0f * (depth * halfWidth), (y - 0.5f) * 2.0f * (depth * halfHeight), depth};
  }

 private:
  int savedWidth_;
  int savedHeight_;
};

TEST_F(ScreenTest, APointDisappearsOnlyOutsideTheViewportBorders) {
  const engine::Camera& camera = MakeMainCamera();
  struct Case {
    float x, y;
    bool off;
  };
  for (const Case& c :
       {Case{0.5f, 0.5f, false}, Case{1.0f, 0.5f, false}, Case{0.0f, 1.0f, false}, Case{1.01f, 0.5f, true},
        Case{-0.01f, 0.5f, true}, Case{0.5f, -0.01f, true}, Case{0.5f, 1.01f, true}}) {
    const glm::vec3 world = AtViewport(camera, c.x, c.y, 10.0f);
    if (!c.off) {  // the border cases must land exactly on the border
      ASSERT_EQ(glm::vec2(camera.WorldToViewportPoint(world)), glm::vec2(c.x, c.y));
    }
    EXPECT_EQ(ExtensionMethods::DetermineWhetherObjectDisappearsFromScreen(world), c.off) << c.x << ", " << c.y;
  }
  // Depth is not tested: a point straight behind the camera projects inside the rectangle.
  EXPECT_FALSE(ExtensionMethods::DetermineWhetherObjectDisappearsFromScreen({0.1f, 0.1f, -10.0f}));
}

TEST_F(ScreenTest, TheOffScreenTestFailsLoudlyWithoutAMainCamera) {
  EXPECT_THROW(ExtensionMethods::DetermineWhetherObjectDisappearsFromScreen({0, 0, 5}), std::logic_error);
}

TEST_F(ScreenTest, RestrictByRectWidthClampsTheLowerBoundFirst) {
  struct Case {
    float value, limiter, expected;
  };
  // The bounds are the limiter and 1000 minus the limiter, so 990 with 20 is cut to 980. With 600
  // the upper bound is 400: 599 is below 600 and becomes 600, while 600 itself passes the lower
  // test and is then cut to 400.
  for (const Case& c : {Case{5, 20, 20}, Case{500, 20, 500}, Case{990, 20, 980}, Case{20, 20, 20},
                        // A limiter over half the width: below it the limiter, anything else the upper bound.
                        Case{100, 600, 600}, Case{599, 600, 600}, Case{600, 600, 400}, Case{700, 600, 400}}) {
    EXPECT_FLOAT_EQ(ExtensionMethods::RestrictByRectWidth(c.value, c.limiter), c.expected)
        << c.value << " within " << c.limiter;
  }
}

class Delayer : public engine::Component {
 public:
  bool done = false;
  engine::Routine WaitThenFinish(int delay) {
    // The flag below is set only once the awaited delay has ended, so it tells the test when the
    // routine resumed.
    co_await ExtensionMethods::DelayInStream(delay);
    done = true;
  }
};

class DelayInStreamTest : public testing_support::EngineTest {};

TEST_F(DelayInStreamTest, WaitsTheWholeSecondsInScaledTime) {
  Delayer& delayer = *Engine().CreateObject("delayer").AddComponent<Delayer>();
  // At half speed 2 scaled seconds last 4 unscaled ones, so the routine must still wait at 3.9 and
  // be done at 4.1.
  engine::Time::SetTimeScale(0.5f);
  delayer.StartRoutine(delayer.WaitThenFinish(2));

  StepSeconds(3.9);
  EXPECT_FALSE(delayer.done);
  StepSeconds(0.2);
  EXPECT_TRUE(delayer.done);
}

}  // namespace
}  // namespace game
