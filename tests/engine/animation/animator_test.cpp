/*
 * Builds small controllers in code, runs them on a character whose hands hold a weapon, and reads
 * the current state and the weapon's local pose after a counted number of frames. Clip, Slide,
 * State and To make the parts, Linked finishes the controller and Play hands it to the animator.
 * The frame that takes a transition shows the new state at its time 0, so n further frames put it
 * at n/64 s. A slide from 0 to 1 over one second therefore makes x equal to the time played.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/runtime/engine.h"
#include "support/quiet_engine_test.h"

namespace {

using engine::AnimatedChild;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorConditionTest;
using engine::AnimatorController;
using engine::AnimatorParameterKind;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::RotationKey;
using engine::Vector3Key;
using ::testing::IsEmpty;

// A power of two, so that frame times add up exactly.
constexpr float kDt = 1.0f / 64.0f;

glm::quat Yaw(float degrees) { return engine::QuatFromEuler({0.0f, degrees, 0.0f}); }

std::shared_ptr<const AnimationClip> Clip(std::vector<AnimatedChild> children) {
  AnimationClip clip;
  clip.Children = std::move(children);
  // Link runs while the clip can still be changed; after it the clip is shared as const. A problem
  // it reports fails the calling test but does not stop it.
  EXPECT_THAT(clip.Link(), IsEmpty());
  return std::make_shared<const AnimationClip>(std::move(clip));
}

// The weapon moving along x from `from` to `to` over `seconds`.
std::shared_ptr<const AnimationClip> Slide(float from, float to, float seconds) {
  // The braces hold the child's path, then its position, rotation and scale keys; the last two
  // lists are empty, so only the position is animated.
  return Clip({{"Hands/Weapon", {{0.0f, {from, 0, 0}}, {seconds, {to, 0, 0}}}, {}, {}}});
}

std::shared_ptr<const AnimatorController> Linked(AnimatorController controller) {
  EXPECT_THAT(controller.Link(), IsEmpty());
  return std::make_shared<const AnimatorController>(std::move(controller));
}

// A state playing `clip` at its own rate, once through, with these ways out.
AnimatorState State(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                    std::vector<AnimatorTransition> transitions = {}) {
  // 1.0 is the speed and false the loop flag; the looping test spells out a state with other
  // values. A state without a clip shows the rest pose.
  return {std::move(name), std::move(clip), 1.0f, false, std::move(transitions)};
}

AnimatorTransition To(std::string state, std::vector<engine::AnimatorCondition> conditions, float blend = 0.0f) {
  // The 0.0 after the blend asks for no waiting; the Fire state sets it to 1 to leave once its
  // clip has played through. With a blend of 0 the new state is current in the same frame.
  return {std::move(state), std::move(conditions), blend, 0.0f, false};
}

// A character with hands holding a weapon, and an animator on the character.
class AnimatorTest : public testing_support::QuietEngineTest {
 protected:
  AnimatorTest()
      : character(Engine().CreateObject("Character")),
        hands(Engine().CreateObject("Hands", &character.GetTransform())),
        weapon(Engine().CreateObject("Weapon", &hands.GetTransform())),
        animator(*character.AddComponent<Animator>()) {}

  void Play(AnimatorController controller) { animator.SetController(Linked(std::move(controller))); }
  void Frames(int count) { Step(count, kDt); }
  glm::vec3 WeaponAt() const { return weapon.GetTransform().LocalPosition(); }

  // Initialised in this order, with hands built from character and weapon from hands, so the order
  // of these fields must stay. The objects belong to the engine; these are only references.
  engine::SceneObject& character;
  engine::SceneObject& hands;
  engine::SceneObject& weapon;
  Animator& animator;
};

TEST(AnimatorHashTest, IsThirtyTwoBitFnv1aOfTheName) {
  static_assert(Animator::StringToHash("Sprint") == Animator::StringToHash("Sprint"), "usable at compile time");
  // FNV-1a starts from this basis, then xors in each byte and multiplies by its prime, so an empty
  // name gives the basis itself.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  // The hash is unsigned, and one with its top bit set turns negative as an int.
  EXPECT_EQ(Animator::StringToHash("Sprint"), -381428619);
  EXPECT_EQ(Animator::StringToHash(std::string("Reload")), 440640172);
}

// --- Transitions on each kind of condition ------------------------------------------------------------------

struct ConditionCase {
  std::string name;
  AnimatorParameterKind kind;
  AnimatorConditionTest test;
  // Also the start value of a bool, where anything but 0 means true; a trigger ignores it.
  float initial;
  std::function<void(Animator&, int)> set;  // what the game does to parameter "P"
  bool leaves;                              // whether Idle is left for Moved
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TheTransitionIsTakenExactlyWhenItsConditionHolds) {
  const ConditionCase& c = GetParam();
  AnimatorController controller;
  switch (c.kind) {
    case AnimatorParameterKind::Float:
      controller.Floats = {{"P", c.initial}};
      break;
    case AnimatorParameterKind::Bool:
      controller.Bools = {{"P", c.initial != 0.0f}};
      break;
    case AnimatorParameterKind::Trigger:
      controller.Triggers = {"P"};
      break;
  }
  // One threshold of 0.5 serves all cases; the float cases set values above, below and exactly on
  // it.
  controller.States = {State("Idle", nullptr, {To("Moved", {{"P", c.test, 0.5f}})}), State("Moved")};
  Play(std::move(controller));
  // The initial value must leave Idle alone, so that the move below can only come from what the
  // case sets: Greater starts at 0, Less at 1 and IsFalse at true.
  Frames(3);
  ASSERT_EQ(animator.CurrentStateName(), "Idle");

  c.set(animator, Animator::StringToHash("P"));
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), c.leaves ? "Moved" : "Idle");
  EXPECT_EQ(animator.CurrentStateId(), Animator::StringToHash(c.leaves ? "Moved" : "Idle"));
}

// Each takes the value now and returns the setter, which gets the animator and the id when the
// test runs.
const auto kSetBool = [](bool value) { return [value](Animator& a, int id) { a.SetBool(id, value); }; };
const auto kSetFloat = [](float value) { return [value](Animator& a, int id) { a.SetFloat(id, value); }; };

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolTrueWhenSet", AnimatorParameterKind::Bool, AnimatorConditionTest::IsTrue, 0, kSetBool(true),
                      true},
        ConditionCase{"BoolTrueNotWhileFalse", AnimatorParameterKind::Bool, AnimatorConditionTest::IsTrue, 0,
                      kSetBool(false), false},
        ConditionCase{"BoolFalseWhenCleared", AnimatorParameterKind::Bool, AnimatorConditionTest::IsFalse, 1,
                      kSetBool(false), true},
        ConditionCase{"FloatGreaterAbove", AnimatorParameterKind::Float, AnimatorConditionTest::Greater, 0,
                      kSetFloat(0.6f), true},
        ConditionCase{"FloatGreaterNotAtThreshold", AnimatorParameterKind::Float, AnimatorConditionTest::Greater, 0,
                      kSetFloat(0.5f), false},
        ConditionCase{"FloatLessBelow", AnimatorParameterKind::Float, AnimatorConditionTest::Less, 1, kSetFloat(0.4f),
                      true},
        ConditionCase{"FloatLessNotAtThreshold", AnimatorParameterKind::Float, AnimatorConditionTest::Less, 1,
                      kSetFloat(0.5f), false},
        ConditionCase{"TriggerWhenSet", AnimatorParameterKind::Trigger, AnimatorConditionTest::IsSet, 0,
                      [](Animator& a, int id) { a.SetTrigger(id); }, true},
        ConditionCase{"TriggerNotOnceReset", AnimatorParameterKind::Trigger, AnimatorConditionTest::IsSet, 0,
                      [](Animator& a, int id) {
                        // No frame runs between the two calls, so the animator never gets to act
                        // on the trigger.
                        a.SetTrigger(id);
                        a.ResetTrigger(id);
                      },
                      false},
        // One kind per name: setting a parameter as another kind changes nothing.
        ConditionCase{"BoolNotSetAsFloat", AnimatorParameterKind::Bool, AnimatorConditionTest::IsTrue, 0,
                      kSetFloat(1.0f), false},
        ConditionCase{"TriggerNotSetAsBool", AnimatorParameterKind::Trigger, AnimatorConditionTest::IsSet, 0,
                      kSetBool(true), false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// --- Triggers -----------------------------------------------------------------------------------------------

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesItThenFiresOnce) {
  const int aim = Animator::StringToHash("Aim");
  const int shot = Animator::StringToHash("Shot");
  AnimatorController controller;
  controller.Bools = {{"Aim", false}};
  controller.Triggers = {"Shot"};
  controller.States = {
      State("Idle", nullptr, {To("Aim", {{"Aim", AnimatorConditionTest::IsTrue}})}),
      State("Aim", nullptr, {To("Fire", {{"Shot", AnimatorConditionTest::IsSet}})}),
      // Back to aiming when the firing clip has played once.
      State("Fire", Slide(0, 1, 0.25f), {{"Aim", {}, 0.0f, 1.0f, false}}),
  };
  Play(std::move(controller));

  animator.SetTrigger(shot);
  Frames(10);
  EXPECT_EQ(animator.CurrentStateName(), "Idle") << "no transition out of Idle uses the trigger";
  EXPECT_TRUE(animator.IsTriggerSet(shot));

  animator.SetBool(aim, true);
  // Shot is already set, yet the state stops at Aim: this frame takes one transition, and Fire has
  // to wait for the next.
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Aim");
  EXPECT_TRUE(animator.IsTriggerSet(shot));
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Fire");
  EXPECT_FALSE(animator.IsTriggerSet(shot)) << "taking the transition consumes the trigger";

  Frames(16);  // a quarter of a second: the clip's length
  EXPECT_EQ(animator.CurrentStateName(), "Aim");
  Frames(30);
  EXPECT_EQ(animator.CurrentStateName(), "Aim") << "a consumed trigger fires no second time";
}

// --- Any-state transitions ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheStateTheyLeadTo) {
  const int reloading = Animator::StringToHash("Reloading");
  AnimatorController controller;
  // Aim is true from the start, so the first frame finds both Run's own transition and the
  // any-state one open, and the result shows which is looked at first.
  controller.Bools = {{"Aim", true}, {"Reloading", false}};
  controller.States = {
      State("Run", nullptr, {To("Aim", {{"Aim", AnimatorConditionTest::IsTrue}})}),
      State("Aim"),
      State("Reload", Slide(0, 1, 1.0f)),
  };
  controller.AnyStateTransitions = {To("Reload", {{"Reloading", AnimatorConditionTest::IsTrue}})};
  Play(std::move(controller));

  animator.SetBool(reloading, true);
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Reload") << "checked before the state's own transitions";
  Frames(32);
  // Still true all along, yet the clip has played on for 32 frames rather than starting again each frame.
  EXPECT_NEAR(WeaponAt().x, 32 * kDt, 1e-5f);
}

TEST_F(AnimatorTest, AnAnyStateTransitionAuthoredToReenterRestartsItsState) {
  AnimatorController controller;
  controller.Triggers = {"Hit"};
  controller.States = {State("Flinch", Slide(0, 1, 1.0f))};
  // An ordinary transition but for the flag set below; without it the hit would leave the clip
  // playing on.
  AnimatorTransition reenter = To("Flinch", {{"Hit", AnimatorConditionTest::IsSet}});
  reenter.CanTransitionToSelf = true;
  controller.AnyStateTransitions = {reenter};
  Play(std::move(controller));

  Frames(20);
  EXPECT_NEAR(WeaponAt().x, 20 * kDt, 1e-5f);
  animator.SetTrigger(Animator::StringToHash("Hit"));
  Frames(1);
  // Exactly 0, because the frame that re-enters the state does not also advance it.
  EXPECT_EQ(WeaponAt().x, 0.0f) << "the state starts over";
  Frames(4);
  EXPECT_NEAR(WeaponAt().x, 4 * kDt, 1e-5f) << "once: the trigger was consumed";
}

// --- Cross-fades and clips ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, HalfwayThroughTheBlendTimeThePoseIsHalfOfEach) {
  // One key on each track, so a pose is the same at all times and only the blend moves the weapon.
  const auto still = [](glm::vec3 position, float yaw, float scale) {
    return Clip({{"Hands/Weapon", {{0.0f, position}}, {{0.0f, Yaw(yaw)}}, {{0.0f, glm::vec3(scale)}}}});
  };
  AnimatorController controller;
  controller.Bools = {{"Aim", false}};
  controller.States = {
      State("Run", still({0, 0, 0}, 0, 1), {To("Aim", {{"Aim", AnimatorConditionTest::IsTrue}}, 0.5f)}),
      State("Aim", still({2, 0, 0}, 90, 3)),
  };
  Play(std::move(controller));
  Frames(2);
  animator.SetBool(Animator::StringToHash("Aim"), true);
  Frames(1);  // the cross-fade starts
  EXPECT_TRUE(animator.IsInTransition());

  // Sixteen of the blend's 32 frames give a weight of a half: x is (0 + 2) / 2 = 1, the yaw 45 of
  // 90 degrees and the scale (1 + 3) / 2 = 2. The state being left stays current until the blend
  // ends.
  Frames(16);  // a quarter of a second of the half-second blend
  const engine::Transform& held = weapon.GetTransform();
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.CurrentStateName(), "Run");
  EXPECT_NEAR(held.LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::angle(held.LocalRotation() * glm::inverse(Yaw(45))), 0.0f, 1e-3f);
  EXPECT_NEAR(held.LocalScale().x, 2.0f, 1e-5f);

  Frames(16);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.CurrentStateName(), "Aim");
  EXPECT_NEAR(held.LocalPosition().x, 2.0f, 1e-5f);
}

struct SampleCase {
  std::string name;
  float time;
  glm::vec3 position;
  float yaw;
};

class ClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampleTest, InterpolatesBetweenKeysAndHoldsBeyondThem) {
  // At 0.75 s a quarter of the first one-second segment has gone, so x is 4 * 0.25 = 1 and the yaw
  // 90 * 0.25 = 22.5. The rotation has no key after 1.5 s, so later times keep its 90 degrees
  // while the position still moves.
  const std::vector<Vector3Key> position = {{0.5f, {0, 0, 0}}, {1.5f, {4, 0, 0}}, {2.5f, {4, 2, 0}}};
  const std::vector<RotationKey> rotation = {{0.5f, Yaw(0)}, {1.5f, Yaw(90)}};
  const SampleCase& c = GetParam();
  const glm::vec3 at = AnimationClip::Sample(position, c.time);
  EXPECT_NEAR(glm::distance(at, c.position), 0.0f, 1e-5f) << at.x << " " << at.y;
  EXPECT_NEAR(glm::angle(AnimationClip::Sample(rotation, c.time) * glm::inverse(Yaw(c.yaw))), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Times, ClipSampleTest,
                         ::testing::Values(SampleCase{"BeforeTheFirstKey", 0.0f, {0, 0, 0}, 0},
                                           SampleCase{"OnTheFirstKey", 0.5f, {0, 0, 0}, 0},
                                           SampleCase{"AQuarterIntoTheFirstSegment", 0.75f, {1, 0, 0}, 22.5f},
                                           SampleCase{"OnAKeyBetweenTwo", 1.5f, {4, 0, 0}, 90},
                                           SampleCase{"HalfwayThroughTheSecondSegment", 2.0f, {4, 1, 0}, 90},
                                           SampleCase{"AfterTheLastKey", 9.0f, {4, 2, 0}, 90}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, LoopingClipsWrapAndOthersHoldTheirEndAtTheStateSpeed) {
  AnimatorController controller;
  controller.Bools = {{"Hold", false}};
  controller.States = {
      {"Loop", Slide(0, 1, 0.5f), 2.0f, true, {To("Hold", {{"Hold", AnimatorConditionTest::IsTrue}})}},
      State("Hold", Slide(0, 1, 0.5f)),
  };
  Play(std::move(controller));
  Frames(24);  // 0.375 s at twice the speed: 0.75 s of clip time, a loop and a half
  EXPECT_NEAR(WeaponAt().x, 0.5f, 1e-5f);

  animator.SetBool(Animator::StringToHash("Hold"), true);
  // One frame to change state, then a full second for a half-second clip: long past its end, where
  // it holds the last key.
  Frames(1 + 64);
  EXPECT_EQ(animator.CurrentStateName(), "Hold");
  EXPECT_EQ(WeaponAt().x, 1.0f);
}

// --- Parameters, lifecycle and the frame --------------------------------------------------------------------

TEST_F(AnimatorTest, UnknownIdsAndOtherKindsAreIgnoredWithoutALogLine) {
  AnimatorController controller;
  controller.Floats = {{"Speed", 0.25f}};
  controller.Triggers = {"Reload"};
  controller.States = {State("Run")};
  Play(std::move(controller));
  const int speed = Animator::StringToHash("Speed");
  const int reload = Animator::StringToHash("Reload");
  const int unknown = Animator::StringToHash("Nothing");

  for (int frame = 0; frame < 10; ++frame) {
    animator.SetBool(unknown, true);
    animator.SetFloat(unknown, 3.0f);
    animator.SetTrigger(unknown);
    animator.SetBool(reload, true);  // "Reload" is a trigger here; its bool namesake is not declared
    animator.SetBool(speed, true);
    Frames(1);
  }
  EXPECT_FALSE(animator.GetBool(unknown));
  EXPECT_EQ(animator.GetFloat(unknown), 0.0f);
  EXPECT_FALSE(animator.GetBool(reload));
  EXPECT_FALSE(animator.IsTriggerSet(reload));
  // The bool call with the same id has left the float at its default.
  EXPECT_EQ(animator.GetFloat(speed), 0.25f);
  EXPECT_FALSE(animator.GetBool(speed));
}

TEST_F(AnimatorTest, EnablingAgainStartsOverFromTheFirstStateWithDefaults) {
  const int aim = Animator::StringToHash("Aim");
  AnimatorController controller;
  controller.Bools = {{"Aim", false}};
  controller.States = {State("Run", nullptr, {To("Aim", {{"Aim", AnimatorConditionTest::IsTrue}})}),
                       State("Aim", Slide(2, 3, 1.0f))};
  Play(std::move(controller));
  animator.SetBool(aim, true);
  // One frame for the change and seven of the clip, so the weapon is at 2 + 7/64, away from its
  // rest pose.
  Frames(8);
  ASSERT_EQ(animator.CurrentStateName(), "Aim");

  character.SetActive(false);
  Frames(5);
  // A switched-off animator leaves the engine's list, so the frames pass it by.
  EXPECT_EQ(Engine().GetAnimators().Count(), 0u);
  const glm::vec3 left = WeaponAt();
  character.SetActive(true);
  // State and parameters are back at their start values at once, before a frame runs; the pose
  // follows only with the next one.
  EXPECT_EQ(animator.CurrentStateName(), "Run");
  EXPECT_FALSE(animator.GetBool(aim));
  EXPECT_EQ(WeaponAt(), left) << "nothing moved while the animator was off";
  Frames(1);
  // Run has no clip, so this is the pose from before a clip moved the weapon, not the 2 + 7/64 it
  // was left at.
  EXPECT_EQ(WeaponAt(), glm::vec3(0.0f)) << "the rest pose, as bound";
}

TEST_F(AnimatorTest, ChildrenAreFoundOnceAndADestroyedOneIsLeftOut) {
  AnimatorController controller;
  // Two children in one clip, so that one can go while the other still shows the clip advancing.
  controller.States = {State("Slide", Clip({{"Hands/Weapon", {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}, {}, {}},
                                            {"Hands", {{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}}, {}, {}}}))};
  Play(std::move(controller));
  weapon.SetName("Renamed");  // the binding is to the object, not looked up by name each frame
  Frames(32);
  EXPECT_NEAR(WeaponAt().x, 0.5f, 1e-5f);

  // From here the test reads only hands, as the weapon reference no longer stands for a live
  // object. The further 32 frames bring the one-second clip to its end.
  Engine().Destroy(weapon);
  Frames(32);
  EXPECT_NEAR(hands.GetTransform().LocalPosition().y, 1.0f, 1e-5f);
}

// Parameters set in Update count in the same frame; a tween on the same value has the last word.
class Aimer : public engine::Component {
 public:
  // Must be set before the first Update, which uses it unchecked.
  Animator* animator = nullptr;
  bool aim = false;

 protected:
  void Update() override { animator->SetBool(Animator::StringToHash("Aim"), aim); }
};

TEST_F(AnimatorTest, AdvancesOncePerFrameAfterUpdateAndBeforeTweensByTheScaledDelta) {
  AnimatorController controller;
  controller.Bools = {{"Aim", false}};
  // Aim holds x at 5 throughout, so another reading in that state comes from another writer.
  controller.States = {State("Run", Slide(0, 1, 1.0f), {To("Aim", {{"Aim", AnimatorConditionTest::IsTrue}})}),
                       State("Aim", Slide(5, 5, 1.0f))};
  Play(std::move(controller));
  Aimer& aimer = *character.AddComponent<Aimer>();
  aimer.animator = &animator;
  Frames(1);  // Aimer's Start

  Engine().SetTimeScale(0.5f);
  Frames(16);
  // In clip time this is 1/64 + 16/128 = 9/64, about 0.14.
  EXPECT_NEAR(WeaponAt().x, kDt + 16 * kDt * 0.5f, 1e-5f) << "one frame at full speed, sixteen at half";

  aimer.aim = true;
  // One frame is enough only because Update sets the bool before the animator looks at it.
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Aim");
  EXPECT_EQ(WeaponAt().x, 5.0f);

  engine::Transform& held = weapon.GetTransform();
  Engine().Tweens().Vec3To(
      {&held}, [&held] { return held.LocalPosition(); }, [&held](glm::vec3 v) { held.SetLocalPosition(v); },
      glm::vec3(-1, 0, 0), 1.0f);
  // The clip writes 5 again in each frame, so a lower value means that the tween, on its way to
  // -1, wrote after it.
  Frames(2);
  EXPECT_LT(WeaponAt().x, 5.0f);
}

}  // namespace
