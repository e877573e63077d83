/*
 * Drives AudioSource components through an engine whose sound goes to a SilentAudioOutput, which
 * plays nothing aloud but keeps a record of each voice. The fixture gives one object a source and
 * a clip, and the tests compare three views of it: what the source reports, what the device
 * recorded, and the list filled by a start observer. Time moves only when a test steps the engine,
 * so a clip's end falls on a chosen step. The later tests cover the global volume and the
 * replacement of the output, two of them on a bare engine without the fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_output.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SilentAudioOutput;

std::shared_ptr<const AudioClip> Clip(std::string file, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(file), length});
}

// A source on its own object, with a clip of half a second, heard through the engine's silent device.
class AudioSourceTest : public testing_support::EngineTest {
 protected:
  // The member initializers below run before this body, so gunshot and played are ready when the
  // source and the observer use them.
  AudioSourceTest() {
    source = Engine().CreateObject("Speaker").AddComponent<AudioSource>();
    source->clip = gunshot;
    // The observer reads the clip's file without a null check, so it relies on being told only of
    // sources that have a clip.
    Engine().GetAudio().AddStartObserver(
        [this](const AudioSource& started) { played.push_back(started.Owner().Name() + ":" + started.clip->File); });
  }

  // The cast to a reference throws std::bad_cast if the engine holds another kind of output, so a
  // wrong setup fails the test at once.
  SilentAudioOutput& Device() { return dynamic_cast<SilentAudioOutput&>(Engine().GetAudio().Output()); }
  // Voice 0 belongs to the fixture's source because that is the first source to take one.
  const SilentAudioOutput::Voice& Voice() { return Device().VoiceState(0); }

  std::shared_ptr<const AudioClip> gunshot = Clip("sounds/gunshot.wav", 0.5f);
  AudioSource* source = nullptr;
  std::vector<std::string> played;
};

TEST_F(AudioSourceTest, PlaysItsClipForItsLengthOfRealTimeAndTheDeviceRecordsIt) {
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // This compares shared pointers: the voice must hold the same clip object, not an equal one.
  EXPECT_EQ(Voice().clip, gunshot);
  EXPECT_EQ(played, std::vector<std::string>{"Speaker:sounds/gunshot.wav"});
  StepSeconds(0.45);
  EXPECT_TRUE(source->IsPlaying());
  // 0.45 s and 0.05 s add up to the clip's 0.5 s, so the sound must be over on the step that
  // reaches its length.
  StepSeconds(0.05);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Device().StartCount(), 1u);
}

TEST_F(AudioSourceTest, SlowMotionDoesNotStretchASound) {
  Engine().SetTimeScale(0.1f);
  source->Play();
  // At a time scale of 0.1 this is 0.05 s of game time; a sound timed by the scaled clock would
  // still have 0.45 s to go.
  StepSeconds(0.5);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClipInsteadOfAddingASecondSound) {
  source->Play();
  StepSeconds(0.4);
  source->Play();
  EXPECT_EQ(Voice().starts, 2u);
  EXPECT_DOUBLE_EQ(Voice().left, 0.5);
  // 0.8 s have passed since the first Play, more than the clip's 0.5 s, so only a restart can keep
  // it sounding.
  StepSeconds(0.4);
  EXPECT_TRUE(source->IsPlaying()) << "the restart plays the whole clip again";
  StepSeconds(0.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(AudioSourceTest, StopEndsTheSoundAtOnce) {
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
  source->loop = true;
  source->Play();
  // Three seconds are six lengths of the clip.
  StepSeconds(3.0);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ASourceWithoutAClipPlaysNothingAndIsNotReported) {
  source->clip.reset();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(Device().StartCount(), 0u);
}

TEST_F(AudioSourceTest, ADisabledOrDeactivatedSourceStopsAndCannotPlay) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);
  source->Play();
  source->Owner().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  // Of the four Play calls, the observer heard the first and the one after enabling again; those
  // made while disabled or inactive went unreported.
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipWheneverTheSourceComesBack) {
  source->playOnEnable = true;
  // The flag is set after the component was added, so the object must go inactive and come back to
  // trigger it.
  source->Owner().SetActive(false);
  source->Owner().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TheSourceVolumeIsClampedAndReachesAPlayingVoice) {
  source->Play();
  source->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(Voice().gain, 0.25f);
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, ADestroyedSourceGivesItsVoiceBackForTheNextSource) {
  Engine().Destroy(source->Owner());
  // The step lets the destruction finish before another source asks for a voice.
  Step();
  auto* next = Engine().CreateObject("Next").AddComponent<AudioSource>();
  next->clip = gunshot;
  next->Play();
  EXPECT_EQ(Voice().starts, 1u) << "a reused voice starts with a clean record";
  EXPECT_TRUE(next->IsPlaying());
}

struct VolumeCase {
  std::string name;
  float written;
  float stored;
};

class GlobalVolumeTest : public testing_support::EngineTest, public ::testing::WithParamInterface<VolumeCase> {};

// Writing the same value twice must reach the observer twice, so an unchanged volume is not
// filtered out, and what it hears is the clamped value.
TEST_P(GlobalVolumeTest, IsClampedToSilenceAndFullAndEveryWriteIsHeard) {
  engine::Audio& audio = Engine().GetAudio();
  std::vector<float> heard;
  audio.AddVolumeObserver([&](float value) { heard.push_back(value); });
  audio.SetVolume(GetParam().written);
  audio.SetVolume(GetParam().written);
  EXPECT_FLOAT_EQ(audio.Volume(), GetParam().stored);
  EXPECT_FLOAT_EQ(dynamic_cast<SilentAudioOutput&>(audio.Output()).MasterVolume(), GetParam().stored);
  EXPECT_EQ(heard, (std::vector<float>{GetParam().stored, GetParam().stored}));
}

// NaN needs its own case: it compares false with both bounds, so a plain std::clamp would pass it
// on. It has to end as 0.
INSTANTIATE_TEST_SUITE_P(Writes, GlobalVolumeTest,
                         ::testing::Values(VolumeCase{"Silence", 0.0f, 0.0f}, VolumeCase{"Full", 1.0f, 1.0f},
                                           VolumeCase{"Half", 0.5f, 0.5f}, VolumeCase{"AboveFull", 2.0f, 1.0f},
                                           VolumeCase{"Negative", -0.5f, 0.0f},
                                           VolumeCase{"NotANumber", std::nanf(""), 0.0f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

TEST(AudioTest, SourcesStillPlaySilentlyAtVolumeZero) {
  engine::Engine engine;
  engine.GetAudio().SetVolume(0.0f);
  auto* source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
  source->clip = Clip("sounds/reload.wav", 1.0f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioTest, TheOutputCannotChangeWhileASourceHoldsAVoice) {
  engine::Engine engine;
  engine.GetAudio().SetVolume(0.3f);
  engine.GetAudio().SetOutput(std::make_unique<SilentAudioOutput>());
  EXPECT_FLOAT_EQ(dynamic_cast<SilentAudioOutput&>(engine.GetAudio().Output()).MasterVolume(), 0.3f)
      << "a new output starts at the global volume";
  // Adding the component is enough to hold a voice, with no clip and no Play.
  engine.CreateObject("Speaker").AddComponent<AudioSource>();
  EXPECT_THROW(engine.GetAudio().SetOutput(std::make_unique<SilentAudioOutput>()), std::logic_error);
}

}  // namespace
