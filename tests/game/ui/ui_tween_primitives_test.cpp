/*
 * Runs the controller's tween routines one at a time on plain scene objects, without a GUI, and
 * checks their timing, their curves and the state they leave behind. The fixture starts a routine
 * through Run, which wraps it in Timed; that waits for the routine and stores how long it took,
 * while the test steps the engine and reads the object's transform. The timing cases repeat the
 * same primitives at normal speed and at a tenth of it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "game/ui/ui_animation_controller.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// The single animation controller, with its primitives opened up for the tests. There is no GUI here, so its own
// first frame (the prompts' pulse, the settings' resting places) is left out.
class Primitives : public UIAnimationController {
 protected:
  void Start() override {}

 public:
  using UIAnimationControllerExtension::AnimateAnInterfaceObject;
  using UIAnimationControllerExtension::DecreaseSizeEvent;
  using UIAnimationControllerExtension::IncreaseSizeEvent;
  using UIAnimationControllerExtension::StartShakeScaleTween;
  using UIAnimationControllerExtension::StartTween;
};

class UiTweenPrimitivesTest : public testing_support::EngineTest {
 protected:
  UiTweenPrimitivesTest() {
    primitives = Engine().CreateObject("Animations").AddComponent<Primitives>();
    Step();  // first frame
  }

  // Expected positions below start from this place, such as x 100.01 after one growth. The scale
  // stays at its default of one unless a test sets it.
  engine::SceneObject& Label(const char* name = "Label") {
    engine::SceneObject& object = Engine().CreateObject(name);
    object.GetTransform().SetPosition({100.0f, 50.0f, 0.0f});
    return object;
  }

  // Starts the primitive on the controller; the returned time is set, in real seconds since the start, when the
  // primitive's routine has ended.
  std::shared_ptr<std::optional<double>> Run(engine::Routine primitive) {
    // Shared between the caller and the routine: several tests drop the returned pointer while the
    // routine still has to write through it.
    auto endedAfter = std::make_shared<std::optional<double>>();
    primitives->StartRoutine(Timed(std::move(primitive), endedAfter, Engine().Clock().realTime));
    return endedAfter;
  }

  // The parameters are taken by value so that they live in the coroutine's own frame; references
  // to Run's locals would dangle once Run has returned.
  engine::Routine Timed(engine::Routine primitive, std::shared_ptr<std::optional<double>> endedAfter, double from) {
    co_await std::move(primitive);
    *endedAfter = Engine().Clock().realTime - from;
  }

  Primitives* primitives = nullptr;
};

// Each primitive ends on the frame after its own duration of scaled game time has passed, so slow motion
// stretches it by the inverse of the time scale.
struct Timing {
  std::string name;
  float duration;  // of game time
  // Makes the routine without starting it. It is handed both an object and an image, and a case
  // uses the one it needs.
  std::function<engine::Routine(Primitives&, engine::SceneObject&, engine::Image&)> start;
  // Filled in by PrimitiveTimings, so the table of primitives can leave it out.
  float timeScale = 1.0f;
};

// GoogleTest finds this overload through the namespace of Timing, and PrintToStringParamName turns
// its output into the test's name. The text therefore has to be letters and digits, as in
// SlideInSlowMotion.
void PrintTo(const Timing& timing, std::ostream* out) {
  *out << timing.name << (timing.timeScale == 1.0f ? "AtNormalSpeed" : "InSlowMotion");
}

class UiTweenPrimitiveTimingTest : public UiTweenPrimitivesTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(UiTweenPrimitiveTimingTest, EndsAfterItsDurationOfScaledGameTime) {
  engine::SceneObject& label = Label();
  engine::Image& image = *Label("Image").AddComponent<engine::Image>();
  // Set before the start, so that the whole run has one time scale.
  Engine().SetTimeScale(GetParam().timeScale);
  // A slide of 0.4 s at a time scale of 0.1 takes 4 s of real time.
  const double realDuration = GetParam().duration / GetParam().timeScale;

  const auto ended = Run(GetParam().start(*primitives, label, image));
  // One frame short of the end, where the routine still has to be waiting. The next step goes to
  // two frames past it, which leaves room for the frame on which the end is noticed.
  StepSeconds(realDuration - kFrame);
  EXPECT_FALSE(ended->has_value());
  StepSeconds(3 * kFrame);
  ASSERT_TRUE(ended->has_value());
  EXPECT_NEAR(**ended, realDuration, 2.5 * kFrame);
}

// Crosses the primitives with two time scales: seven rows become fourteen cases.
std::vector<Timing> PrimitiveTimings() {
  // The number beside a name repeats the duration passed in the call below it, so the two have to
  // be changed together. GrowthToAScale and Shrink pass none and take the built-in second.
  const std::vector<Timing> primitives = {
      {"GrowthToAScale", 1.0f,
       [](Primitives& p, engine::SceneObject& o, engine::Image&) { return p.IncreaseSizeEvent(o, glm::vec3(2)); }},
      {"GrowthOverADuration", 0.7f,
       [](Primitives& p, engine::SceneObject& o, engine::Image&) {
         return p.IncreaseSizeEvent(o, glm::vec3(2), 0.7f);
       }},
      {"Shrink", 1.0f,
       [](Primitives& p, engine::SceneObject& o, engine::Image&) { return p.DecreaseSizeEvent(o, glm::vec3(0.5f)); }},
      {"Slide", 0.4f,
       [](Primitives& p, engine::SceneObject& o, engine::Image&) {
         return p.StartTween(o, glm::vec3(-185, 0, 0), glm::vec3(40, 0, 0), 0.4f, engine::Ease::InCubic);
       }},
      {"ScaleShake", 0.6f,
       [](Primitives& p, engine::SceneObject& o, engine::Image&) {
         return p.StartShakeScaleTween(o, glm::vec3(0.2f), 0.6f, 10, engine::Ease::Linear);
       }},
      {"Fade", 0.3f,
       [](Primitives& p, engine::SceneObject&, engine::Image& i) {
         return p.SmoothChangeOfTransparencyImage(i, 0.4f, 0.3f);
       }},
      {"Fill", 0.8f,
       [](Primitives& p, engine::SceneObject&, engine::Image& i) {
         return p.SmoothIncreaseFillAmountInImage(i, 0.8f);
       }},
  };
  std::vector<Timing> cases;
  for (float timeScale : {1.0f, 0.1f}) {
    // Copied, so that setting the time scale leaves the table as it was for the second round.
    for (Timing timing : primitives) {
      timing.timeScale = timeScale;
      cases.push_back(timing);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Primitives, UiTweenPrimitiveTimingTest, ::testing::ValuesIn(PrimitiveTimings()),
                         ::testing::PrintToStringParamName());

TEST_F(UiTweenPrimitivesTest, TwoPrimitivesStartedTogetherEachEndAfterTheirOwnDuration) {
  engine::SceneObject& longer = Label("Longer");
  engine::SceneObject& shorter = Label("Shorter");
  const auto longerEnded = Run(primitives->IncreaseSizeEvent(longer, glm::vec3(2), 2.0f));
  const auto shorterEnded = Run(primitives->IncreaseSizeEvent(shorter, glm::vec3(2), 0.5f));

  // Just past the shorter duration and far from the longer one; the later 1.5 s bring the total
  // past two seconds.
  StepSeconds(0.5 + 2 * kFrame);
  ASSERT_TRUE(shorterEnded->has_value()) << "the shorter one does not wait for the longer one's tweens";
  EXPECT_FALSE(longerEnded->has_value());
  StepSeconds(1.5);
  EXPECT_TRUE(longerEnded->has_value());
}

TEST_F(UiTweenPrimitivesTest, ASlideActivatesItsObjectAndPlacesItAtTheStartInTheSameStep) {
  engine::SceneObject& button = Label("Button");
  // Hidden first, so that the check below shows the slide itself making it active.
  button.SetActive(false);
  const glm::vec3 start(-185, 50, 0);
  const glm::vec3 target(215, 50, 0);

  // No step lies between this call and the checks, so the activation and the placing have to
  // happen before the routine first waits.
  Run(primitives->StartTween(button, start, target, 0.5f, engine::Ease::InCubic));
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_EQ(button.GetTransform().Position(), start);

  StepSeconds(0.25);
  // Half the duration gives 0.5 cubed = 0.125 of the 400 units, so x is about -135.
  EXPECT_NEAR(button.GetTransform().Position().x, -185.0f + 400.0f * 0.125f, 4.0f) << "in-cubic: slow at first";
  StepSeconds(0.3);
  EXPECT_EQ(button.GetTransform().Position(), target);
}

TEST_F(UiTweenPrimitivesTest, TheGrowthOvershootsItsTargetShiftsAlongXAndSettles) {
  engine::SceneObject& label = Label();
  engine::Transform& transform = label.GetTransform();
  const auto ended = Run(primitives->IncreaseSizeEvent(label, glm::vec3(1.5f)));

  float largest = 0.0f;
  StepSeconds(0.5);
  EXPECT_NEAR(transform.Position().x, 100.01f, 1e-4f) << "the shift takes half a second";
  // Watching from half a second on is enough, because out-back reaches its peak in the second half
  // of the growth.
  while (!ended->has_value()) {
    largest = std::max(largest, transform.LocalScale().x);
    Step();
  }
  // Out-back peaks about 10 % of the way beyond its end.
  EXPECT_NEAR(largest, 1.0f + 0.5f * 1.0989f, 0.01f);
  EXPECT_EQ(transform.LocalScale(), glm::vec3(1.5f));
  EXPECT_NEAR(transform.Position().x, 100.01f, 1e-4f);
}

TEST_F(UiTweenPrimitivesTest, TheLabelGrowthOverADurationOvershootsWithoutShifting) {
  engine::SceneObject& label = Label();
  label.GetTransform().SetLocalScale(glm::vec3(2.0f));
  const auto ended = Run(primitives->IncreaseSizeEvent(label, glm::vec3(3.0f), 2.0f));

  float largest = 0.0f;
  double peakAt = 0.0;
  while (!ended->has_value()) {
    // Strictly greater, so the first frame at the peak sets the time.
    if (label.GetTransform().LocalScale().x > largest) {
      largest = label.GetTransform().LocalScale().x;
      peakAt = Engine().Clock().realTime;
    }
    Step();
  }
  // The way is one whole unit here, from 2 to 3, so the peak is about 3.099.
  EXPECT_NEAR(largest, 2.0f + 1.0989f, 0.01f);
  EXPECT_GT(peakAt, 1.0) << "out-back peaks late, then settles back";
  EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(3.0f));
  // Exact, because this form of the growth leaves the position alone, unlike the one without a
  // duration.
  EXPECT_EQ(label.GetTransform().Position(), glm::vec3(100, 50, 0));
}

TEST_F(UiTweenPrimitivesTest, TheShrinkStartsSlowlyAndDoesNotUndoTheShift) {
  engine::SceneObject& label = Label();
  label.GetTransform().SetLocalScale(glm::vec3(2.0f));
  Run(primitives->DecreaseSizeEvent(label, glm::vec3(1.0f)));

  StepSeconds(0.5);
  // Halfway in time, in-cubic has covered 0.125 of the way from 2 to 1, so the scale is about
  // 1.875.
  EXPECT_NEAR(label.GetTransform().LocalScale().x, 2.0f - 0.125f, 0.02f) << "in-cubic";
  StepSeconds(0.55);
  EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(label.GetTransform().Position(), glm::vec3(100, 50, 0));
}

TEST_F(UiTweenPrimitivesTest, AScaleShakeSwingsAroundTheScaleAndEndsOnIt) {
  engine::SceneObject& label = Label();
  label.SetActive(false);
  // The zero strength along z is what lets the loop demand a z scale of exactly one on each frame.
  const auto ended = Run(primitives->StartShakeScaleTween(label, glm::vec3(0.3f, 0.3f, 0.0f), 0.5f, 10,
                                                          engine::Ease::Linear));
  EXPECT_TRUE(label.ActiveSelf());
  bool swung = false;
  while (!ended->has_value()) {
    Step();
    const glm::vec3 scale = label.GetTransform().LocalScale();
    // Remembers whether the scale left its resting value at all; a shake that did nothing would
    // pass the other checks.
    swung = swung || std::abs(scale.x - 1.0f) > 0.05f;
    EXPECT_LE(std::abs(scale.x - 1.0f), 0.3f + 1e-5f);
    EXPECT_EQ(scale.z, 1.0f);
  }
  EXPECT_TRUE(swung);
  EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(UiTweenPrimitivesTest, APulseCyclesBetweenItsScaleAndOneAndAHalfTimesItCreepingAlongX) {
  engine::SceneObject& text = Label("Prompt");
  engine::Transform& transform = text.GetTransform();
  transform.SetLocalScale(glm::vec3(0.8f));
  // Started without Run, as the pulse goes on for as long as its object lives and there is no end
  // to time.
  primitives->StartRoutine(primitives->AnimateAnInterfaceObject(text));

  int cycles = 0;
  float smallest = 1e9f;
  bool grown = false;
  float largestThisCycle = 0.0f;
  const float frame = 0.05f;  // coarse frames keep a hundred cycles quick
  while (cycles < 100) {
    Step(1, frame);
    const float scale = transform.LocalScale().x;
    smallest = std::min(smallest, scale);
    largestThisCycle = std::max(largestThisCycle, scale);
    // Exact comparison works because a finished tween writes its end value. This marks the top of
    // the cycle.
    if (scale == 0.8f * 1.5f) grown = true;
    // Needs the top first, so that the starting scale, or several frames at rest, do not count as
    // cycles.
    if (grown && scale == 0.8f) {  // a shrink has written its end value
      ++cycles;
      // The top is 0.8 times 1.5 = 1.2, and the overshoot may go beyond it.
      EXPECT_GE(largestThisCycle, 1.2f) << "cycle " << cycles;
      grown = false;
      largestThisCycle = 0.0f;
    }
    // Ends the loop if the pulse stops, since the cycle count would then stay below a hundred.
    ASSERT_LT(Engine().Clock().realTime, 300.0) << "the pulse stalled after " << cycles << " cycles";
  }
  // A hundred growths of 0.01 from x 100.
  EXPECT_NEAR(transform.Position().x, 101.0f, 1e-3f) << "+0.01 per cycle";
  EXPECT_GE(smallest, 0.8f - 1e-6f);
  // One coarse frame lost at both hand-offs of a cycle would add 100 * 2 * 0.05 = 10 s, within the
  // 20 s allowed.
  EXPECT_NEAR(Engine().Clock().realTime, 200.0, 200.0 * 0.1) << "about 2 seconds a cycle";
}

TEST_F(UiTweenPrimitivesTest, APulseEndsOnceItsObjectHasGone) {
  engine::SceneObject& text = Label("Prompt");
  const auto ended = Run(primitives->AnimateAnInterfaceObject(text));
  // Halfway through the first shrink, so the object goes while a tween is working on it.
  StepSeconds(1.5);
  Engine().Destroy(text);
  // Takes the total to 2.6 s, past the end of that shrink at about 2 s, where the pulse can find
  // its object gone.
  StepSeconds(1.1);
  EXPECT_TRUE(ended->has_value());
}

TEST_F(UiTweenPrimitivesTest, TheTweensOfAPrimitiveRunOnWhenItsRoutineIsStopped) {
  engine::SceneObject& a = Label("A");
  engine::SceneObject& b = Label("B");
  Run(primitives->IncreaseSizeEvent(a, glm::vec3(2), 1.0f));
  Run(primitives->IncreaseSizeEvent(b, glm::vec3(2), 1.0f));
  // Stops both routines before a frame has passed. Their tweens have been started by then and are
  // expected to finish without them.
  primitives->StopAllRoutines();

  StepSeconds(1.1);
  EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(2)) << "the replaced sequence ran on to its end";
  EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(2)) << "so does one whose routine was stopped";
}

}  // namespace
}  // namespace game
