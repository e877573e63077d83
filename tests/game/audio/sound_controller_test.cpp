/*
 * Checks which audio sources start when the character fires and reloads, and that muting changes
 * the volume without stopping those starts. The scene is built first and an observer then notes
 * the owner's name of each started source. Tests fire by touch, take the noted names and compare
 * their order.
 */
#include "game/audio/sound_controller.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "game/audio/global_audio_listener.h"
#include "support/character_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The character at a shooting position with the level's sound controller; every source start is noted by the
// name of its object.
class SoundControllerTest : public testing_support::CharacterTest {
 protected:
  void BuildAndListen() {
    BuildAtShootingPosition();
    // Registering after the scene is built keeps starts during the set-up out of the list.
    observer = Engine().GetAudio().AddStartObserver(
        [this](const engine::AudioSource& source) { started.push_back(source.Owner().Name()); });
  }
  void TearDown() override {
    // The observer captures this fixture, so it is removed while the engine is still there and
    // before the base class takes the scene down.
    Engine().GetAudio().RemoveStartObserver(observer);
    CharacterTest::TearDown();
  }
  // Taking the list also empties it, so each check sees only the starts since the one before.
  std::vector<std::string> TakeStarted() { return std::exchange(started, {}); }

  engine::Audio::ObserverId observer = 0;
  std::vector<std::string> started;
};

TEST_F(SoundControllerTest, EverySpentBulletStartsTheGunshotAndTheReloadItsOwnSound) {
  BuildAndListen();
  // The sixth shot is followed by the reload, which gives seven starts from six touches.
  for (int shot = 0; shot < 6; ++shot) Touch(1.0);
  EXPECT_THAT(TakeStarted(), ElementsAre("Shot", "Shot", "Shot", "Shot", "Shot", "Shot", "Reloading"));
  EXPECT_FALSE(level.music->IsPlaying()) << "nothing plays the music";

  Character().SetBullets(0);
  Character().BulletLossWhenFired();
  EXPECT_THAT(TakeStarted(), IsEmpty()) << "an empty weapon spends no bullet";
}

TEST_F(SoundControllerTest, ASecondShotWithinTheClipRestartsIt) {
  BuildAndListen();
  level.shotSound->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"audio/Shot.wav", 1.5f});
  Touch(1.0);
  Touch(1.0);  // about 1.05 s after the first
  ASSERT_THAT(TakeStarted(), ElementsAre("Shot", "Shot"));

  // This is about 1.95 s after the first shot, past the 1.5 s clip, but only 0.9 s after the
  // second. The next 0.7 s bring the second to 1.6 s, so the restarted clip has ended too.
  StepSeconds(0.9);
  EXPECT_TRUE(level.shotSound->IsPlaying()) << "the first shot's clip would have ended by now";
  StepSeconds(0.7);
  EXPECT_FALSE(level.shotSound->IsPlaying());
}

TEST_F(SoundControllerTest, WithTheSoundOffShotsAndReloadsStillStartTheirSources) {
  BuildAndListen();
  GlobalAudioListener& listener =
      *Engine().CreateObjectIn(Engine().ActiveScene(), "GlobalAudioListener").AddComponent<GlobalAudioListener>();

  listener.TurnOffSound(false);
  EXPECT_EQ(Engine().GetAudio().Volume(), 0.0f);
  for (int shot = 0; shot < 6; ++shot) Touch(1.0);
  EXPECT_THAT(TakeStarted(), ElementsAre("Shot", "Shot", "Shot", "Shot", "Shot", "Shot", "Reloading"));
  // The reload source still counts as playing at volume 0, because muting does not stop it.
  EXPECT_TRUE(level.reloadingSound->IsPlaying());

  listener.TurnOffSound(true);
  EXPECT_EQ(Engine().GetAudio().Volume(), 1.0f) << "true turns the sound on";
}

}  // namespace
}  // namespace game
