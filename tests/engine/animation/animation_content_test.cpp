/*
 * Loads an authored template and its animator graph from the test data, then drives it through
 * running, aiming, reloading and standing by setting parameters. Waits are counted in whole
 * frames, and the poses read back from the hands, weapon and magazine show that clips and rest
 * pose reach the right children. The steps build on each other, so a change to one wait shifts
 * what follows.
 */
#include <filesystem>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_registration.h"
#include "engine/animation/animator.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "support/quiet_engine_test.h"

namespace {

using engine::Animator;
using ::testing::IsEmpty;

const std::filesystem::path kValid = std::filesystem::path(RAILSHOT_TEST_DATA) / "content/valid";
constexpr float kDt = 1.0f / 64.0f;

engine::content::Registry& AnimationRegistry() {
  static engine::content::Registry registry;
  // The comma makes the call part of a static's initialiser, so the types are registered once
  // however many fixtures ask.
  static const bool registered = (engine::RegisterAnimation(registry), true);
  static_cast<void>(registered);
  return registry;
}

// The rifleman of the content format's example: an animator on the root, hands holding a weapon below it.
class AnimationContentTest : public testing_support::QuietEngineTest {
 protected:
  AnimationContentTest() {
    const auto loaded = library.LoadTemplate("templates/rifleman.json");
    EXPECT_THAT(loaded.errors, IsEmpty());
    rifleman = &Engine().Instantiate(*loaded.value);
    animator = rifleman->GetComponent<Animator>();
    // Children are taken by position, so their order in the template matters.
    hands = &rifleman->GetTransform().Child(0);
    weapon = &hands->Child(0);
    magazine = &weapon->Child(0);
  }

  // Rounds to the nearest whole frame: 0.125 s is 8 frames of 1/64 s, and 0.125 s plus kDt is 9.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  // The angle of the rotation left over between the two, 0 when they agree.
  float Degrees(const engine::Transform& transform, glm::vec3 euler) const {
    return glm::degrees(glm::angle(transform.LocalRotation() * glm::inverse(engine::QuatFromEuler(euler))));
  }

  engine::content::ContentLibrary library{AnimationRegistry(), kValid};
  engine::SceneObject* rifleman = nullptr;
  Animator* animator = nullptr;
  engine::Transform* hands = nullptr;
  engine::Transform* weapon = nullptr;
  engine::Transform* magazine = nullptr;
};

TEST_F(AnimationContentTest, TheAuthoredGraphRunsAimsReloadsAndStands) {
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->Controller(), nullptr);
  Seconds(0.125f);
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  EXPECT_NEAR(hands->LocalPosition().y, 0.01f, 1e-5f) << "halfway up the bob's first key pair, looping";

  animator->SetBool(Animator::StringToHash("Aim"), true);
  // The extra frame is the one that takes the transition; the cross-fade runs in those after it.
  Seconds(0.125f + kDt);
  EXPECT_EQ(animator->CurrentStateName(), "Aim");
  EXPECT_FALSE(animator->IsInTransition());
  Seconds(0.125f);
  EXPECT_NEAR(glm::distance(hands->LocalPosition(), glm::vec3(0, 0.05f, 0.1f)), 0.0f, 1e-5f);
  EXPECT_NEAR(Degrees(*weapon, {0, 0, 0}), 0.0f, 0.05f);

  // From any state; at twice the clip's rate the reload is halfway through its dip after a quarter second.
  animator->SetTrigger(Animator::StringToHash("Reload"));
  // Makes 17 frames: one to take the transition and sixteen for the quarter second.
  Seconds(kDt + 0.0625f + 0.1875f);
  EXPECT_EQ(animator->CurrentStateName(), "Reload");
  EXPECT_NEAR(Degrees(*weapon, {-40, 0, 30}), 0.0f, 0.05f);
  EXPECT_NEAR(magazine->LocalScale().x, 0.0f, 1e-5f);
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Reload")));

  // Back to running once the clip has played through; aiming, still asked for, would follow at once.
  animator->SetBool(Animator::StringToHash("Aim"), false);
  Seconds(0.25f + 0.125f + kDt);
  EXPECT_EQ(animator->CurrentStateName(), "Run");

  animator->SetFloat(Animator::StringToHash("Speed"), 0.0f);
  Seconds(kDt + 0.25f);
  EXPECT_EQ(animator->CurrentStateName(), "Stand");
  EXPECT_EQ(hands->LocalPosition(), glm::vec3(0.0f)) << "a state without a clip holds the rest pose";
}

}  // namespace
