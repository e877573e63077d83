/*
 * Checks how an enemy's animation and sound answer to a shot, and that the animation setters reach
 * the matching animator parameters. Calling OnShot or PlaySoundOfGunshot directly tests one
 * reaction alone, while weapon->Attack() runs the whole chain, in which the muzzle flashes before
 * the gunshot starts. The sound tests follow the voice source and the silent output, which counts
 * starts without needing a real device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/silent_audio_output.h"
#include "support/enemy_scene.h"

namespace game {
namespace {

using ::testing::SizeIs;

class AIAnimationControllerTest : public testing_support::EnemyTest {};

TEST_F(AIAnimationControllerTest, ShootingIsSwitchedOffBeforeTheFirstFrame) {
  EXPECT_FALSE(animator->GetBool(AIAnimationController::ShootingHash)) << "the controller's default is true";
}

TEST_F(AIAnimationControllerTest, EachSetterWritesItsOwnParameter) {
  animation->SetMovement(-0.8f);
  animation->SetAim(0.25f);
  animation->SetGunType(2.0f);
  animation->SetShooting(true);
  animation->SetDead(true);
  // The setters are checked through parameter names hashed here, so a wrong hash constant in the
  // controller would show up.
  EXPECT_FLOAT_EQ(animator->GetFloat(engine::Animator::StringToHash("Horizontal")), -0.8f)
      << "walking backwards shows a negative value";
  EXPECT_FLOAT_EQ(animator->GetFloat(engine::Animator::StringToHash("Aim")), 0.25f);
  EXPECT_FLOAT_EQ(animator->GetFloat(engine::Animator::StringToHash("GunType")), 2.0f);
  EXPECT_TRUE(animator->GetBool(engine::Animator::StringToHash("Shooting")));
  EXPECT_TRUE(animator->GetBool(engine::Animator::StringToHash("Dead")));
  animation->SetMovement(0.0f);
  EXPECT_EQ(animator->GetFloat(AIAnimationController::HorizontalHash), 0.0f) << "stopping writes exactly 0";
}

// A weapon whose current weapon can be swapped, to see which muzzle a shot flashes.
class SwappingWeapon : public RangeWeapon {
 public:
  game::Weapon* current = nullptr;
  game::Weapon* GetCurrentWeapon() const override { return current; }
};

TEST_F(AIAnimationControllerTest, AShotFlashesTheWeaponCurrentAtThatMoment) {
  engine::SceneObject& other = Engine().CreateObject("Other gun");
  auto* otherFlash = other.AddComponent<engine::ParticleEffect>();
  auto* otherModel = other.AddComponent<Weapon>();
  otherModel->WeaponEffect = otherFlash;
  engine::SceneObject* rifleman = nullptr;
  AIAnimationController* riflemanAnimation = nullptr;
  SwappingWeapon* swapping = nullptr;
  {
    // All three components are attached before any creation step runs, so the controller can find
    // the animator and the weapon whatever the order they were added in.
    engine::Engine::ConstructionScope scope(Engine());
    rifleman = &Engine().CreateObject("Rifleman");
    rifleman->AddComponent<engine::Animator>()->SetController(testing_support::EnemyAnimatorController());
    riflemanAnimation = rifleman->AddComponent<AIAnimationController>();
    swapping = rifleman->AddComponent<SwappingWeapon>();
  }
  swapping->current = model;
  riflemanAnimation->OnShot({});
  EXPECT_TRUE(flash->IsEmitting());
  // Without this stop the first flash could still be emitting, and the last check could not tell
  // which weapon the second shot used.
  flash->Stop();
  swapping->current = otherModel;
  riflemanAnimation->OnShot({});
  EXPECT_TRUE(otherFlash->IsEmitting());
  EXPECT_FALSE(flash->IsEmitting());
}

class AISoundControllerTest : public testing_support::EnemyTest {
 protected:
  // The cast to a reference throws std::bad_cast if the engine runs with another output, so a
  // wrong setup fails at once.
  engine::SilentAudioOutput& Device() { return dynamic_cast<engine::SilentAudioOutput&>(Engine().GetAudio().Output()); }
};

TEST_F(AISoundControllerTest, EveryMissileFlashesTheMuzzleAndThenStartsTheGunshot) {
  std::vector<std::string> heard;
  // The observer runs as a source starts, so it records whether the flash was already emitting at
  // that moment.
  Engine().GetAudio().AddStartObserver([&](const engine::AudioSource& source) {
    heard.push_back(source.Owner().Name() + (flash->IsEmitting() ? " after the flash" : " before the flash"));
  });
  // With no cool-down the missile leaves inside Attack() itself, and no frame has to be stepped
  // before the checks.
  weapon->CoolDownTime = 0.0f;
  weapon->Attack();
  EXPECT_THAT(heard, ::testing::ElementsAre("Voice after the flash"));
  EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(AISoundControllerTest, TwoShotsInQuickSuccessionRestartTheGunshotRatherThanOverlapIt) {
  weapon->CoolDownTime = 0.0f;
  weapon->Attack();
  StepSeconds(0.3);
  weapon->Attack();
  EXPECT_EQ(Device().StartCount(), 2u);
  // The second shot starts at 0.3 s. At 0.7 s its clip is still running, and at 0.8 s it is over,
  // so the clip lasts between 0.4 and 0.5 s and the first shot alone would have been silent by 0.7
  // s.
  StepSeconds(0.4);
  EXPECT_TRUE(voice->IsPlaying()) << "the second shot plays its whole clip";
  StepSeconds(0.1);
  EXPECT_FALSE(voice->IsPlaying()) << "one sound, not two overlapping";
}

TEST_F(AISoundControllerTest, WithTheGlobalVolumeAtZeroTheGunshotStillStartsSilently) {
  Engine().GetAudio().SetVolume(0.0f);
  sound->PlaySoundOfGunshot({});
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_EQ(Device().MasterVolume(), 0.0f);
}

}  // namespace
}  // namespace game
