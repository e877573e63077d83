/*
 * Checks the character's pose, laser, flash and smoke against the length of a touch. The base
 * fixture builds the level and plays the touches; the small queries below read the animator's
 * parameters and the effect objects. A release before the aiming time lowers the weapon at once, a
 * later one plays a shot of half a second, and a new touch in that time leaves the shot's state on
 * until the next release.
 */
#include "game/player/character_animation_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "support/character_scene.h"

namespace game {
namespace {

// The character standing at a shooting position, with a look at its pose and effects.
class CharacterAnimationTest : public testing_support::CharacterTest {
 protected:
  void SetUp() override { BuildAtShootingPosition(); }

  bool Parameter(const char* name) { return level.animator->GetBool(engine::Animator::StringToHash(name)); }
  bool Flashing() { return level.flash->IsEmitting(); }
  bool LaserShown() { return level.laserSight->ActiveSelf(); }
};

TEST_F(CharacterAnimationTest, TheCharacterRunsUntilATouchBeginsAndAimsWithTheLaserWhileItIsHeld) {
  EXPECT_TRUE(Parameter("Sprint"));
  EXPECT_FALSE(Parameter("Aim"));
  Press();
  EXPECT_FALSE(Parameter("Sprint"));
  EXPECT_TRUE(Parameter("Aim"));
  EXPECT_TRUE(LaserShown());
}

TEST_F(CharacterAnimationTest, AnEarlyReleaseLowersTheWeaponWithoutFiring) {
  // Half a second is short of the one second of aiming that a shot needs.
  Touch(0.5);
  EXPECT_FALSE(Flashing());
  EXPECT_EQ(level.smoke->ParticleCount(), 0u);
  EXPECT_FALSE(Parameter("Shot"));
  EXPECT_FALSE(Parameter("Aim"));
  EXPECT_TRUE(Parameter("Sprint"));
  EXPECT_FALSE(LaserShown());
}

TEST_F(CharacterAnimationTest, AValidReleaseFiresForHalfASecondThenRunsAgain) {
  const float restX = level.hands->GetTransform().LocalPosition().x;
  Touch(1.2);
  EXPECT_TRUE(Flashing());
  EXPECT_TRUE(level.smoke->IsEmitting());
  EXPECT_TRUE(Parameter("Shot"));
  EXPECT_TRUE(LaserShown());

  StepSeconds(0.45);
  EXPECT_TRUE(Parameter("Shot"));
  // Together 0.55 s after the release, just past the half second of the shot.
  StepSeconds(0.1);
  EXPECT_FALSE(Flashing());
  EXPECT_FALSE(Parameter("Shot"));
  EXPECT_FALSE(Parameter("Aim"));
  EXPECT_TRUE(Parameter("Sprint"));
  EXPECT_FALSE(LaserShown());
  EXPECT_TRUE(level.smoke->IsEmitting()) << "the second puff";

  StepSeconds(2.0);
  EXPECT_NEAR(level.hands->GetTransform().LocalPosition().x, restX, 1e-3f) << "the weapon went back to rest";
  EXPECT_NEAR(level.virtualCamera->fieldOfView, 60.0f, 0.5f);
}

TEST_F(CharacterAnimationTest, ATouchDuringTheShotEffectCutsItOffWithTheFlashStillPlaying) {
  Touch(1.2);
  // One frame less, since Press takes a frame of its own.
  StepSeconds(0.2 - 1.0 / 60);
  Press();  // 0.2 s after the release

  EXPECT_TRUE(Parameter("Shot")) << "the cut-off effect never lowered it";
  EXPECT_TRUE(Flashing());
  EXPECT_TRUE(Parameter("Aim"));
  EXPECT_TRUE(LaserShown());
  // By now 0.8 s have passed since the release, longer than the effect would have lasted.
  StepSeconds(0.6);
  EXPECT_TRUE(Parameter("Shot")) << "nothing ends it but a later release";
  EXPECT_TRUE(Flashing());

  Release();  // early: it ends them at once
  EXPECT_FALSE(Parameter("Shot"));
  EXPECT_FALSE(Flashing());
  EXPECT_FALSE(LaserShown());
}

}  // namespace
}  // namespace game
