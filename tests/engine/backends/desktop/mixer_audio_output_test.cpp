/*
 * Plays real WAV files through MixerAudioOutput and judges the result by the samples SDL_mixer
 * produces. The fixture writes its own tones, opens SDL's disk driver and hooks a callback behind
 * the mix that records the loudest sample and counts buffers on the audio thread. LoudestAfter
 * ties the two threads together: it changes the output while mixing is held, then waits for a
 * number of new buffers. The tests build on it to check voices, volumes, restarts, caching and
 * files that cannot be played.
 */
#include "engine/backends/desktop/mixer_audio_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/services/log.h"
#include "support/scoped_variable.h"
#include "tools/synth_sounds/signal.h"
#include "tools/synth_sounds/wav_file.h"

namespace {

using engine::AudioClip;
using engine::MixerAudioOutput;
using VoiceId = engine::AudioOutput::VoiceId;

std::shared_ptr<const AudioClip> Clip(const std::string& file, float length) {
  return std::make_shared<const AudioClip>(AudioClip{file, length});
}

// A steady tone at half of full scale, `seconds` long.
void WriteTone(const std::filesystem::path& file, double seconds) {
  // A 440 Hz sine with a peak of 0.5 gives the tests a known level, well above their 0.1 threshold
  // for being heard.
  synth::Samples samples(synth::SampleCount(seconds));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * synth::kPi * 440.0 * synth::TimeOf(i)));
  }
  std::ofstream(file, std::ios::binary) << synth::EncodeWav(samples);
}

// Listens to what the mixer mixes, buffer by buffer, on SDL's disk driver (which writes the mix to a scratch file
// and runs far faster than real time here).
class MixerAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This also creates the parent folder, which must exist before the device opens because the
    // disk driver writes its mix file there.
    std::filesystem::create_directories(sounds_);
    WriteTone(sounds_ / "tone.wav", 0.5);
    WriteTone(sounds_ / "blip.wav", 0.03);
    WriteTone(sounds_ / "second.wav", 1.0);
    auto device = std::make_unique<engine::AudioDevice>();
    ASSERT_TRUE(device->Open());
    if (device->DriverName() != "disk") GTEST_SKIP() << "SDL has no disk audio driver here";
    // The first folder does not exist, so each clip is found only if the search goes on to the
    // second.
    output_ = std::make_unique<MixerAudioOutput>(std::move(device),
                                                 std::vector<std::filesystem::path>{folder_ / "missing", folder_});
    // The mixer's device: SDL_mixer does not tell its id, but it is the one device playing.
    for (SDL_AudioDeviceID id = 1; id < 64 && device_ == 0; ++id) {
      if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
    }
    ASSERT_NE(device_, 0u);
    Mix_SetPostMix(&MixerAudioOutputTest::HearBuffer, this);
    // SDL_mixer marks a paused channel with SDL's tick count, which reads 0 in the first millisecond after SDL
    // starts: a pause then would not hold. A few buffers mixed first take the tests past it.
    while (SDL_GetTicks() == 0) LoudestNext(1);
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it is unhooked before anything it uses goes
    // away. After a skipped or failed SetUp there may be no output and no hook to remove.
    if (output_) Mix_SetPostMix(nullptr, nullptr);
    output_.reset();
    // The output is closed first, as the mix file it writes lies in this folder.
    std::filesystem::remove_all(folder_);
  }

  MixerAudioOutput& Output() { return *output_; }
  const std::filesystem::path& Sounds() const { return sounds_; }

  // The loudest sample, as a fraction of full scale, over the next few buffers mixed after `action`. The action
  // runs with the mixing held, so the buffers counted are exactly those mixed after it.
  double LoudestAfter(const std::function<void()>& action, int buffers = 4) {
    // SDL lets the same thread lock a device more than once, so the action may call mixer
    // functions that take this lock themselves.
    SDL_LockAudioDevice(device_);
    if (action) action();
    // The mutex is taken while the device is still locked, the same order as on the audio thread,
    // which enters HearBuffer with the device locked. The count and the maximum are thus set
    // between two buffers: with 10 counted so far and 4 asked for, the wait ends at 14.
    std::unique_lock lock(mutex_);
    loudest_ = 0;
    const std::uint64_t until = buffers_ + static_cast<std::uint64_t>(buffers);
    SDL_UnlockAudioDevice(device_);
    // A guard against a stalled audio thread, not a measure of speed.
    const bool mixed = heard_.wait_for(lock, std::chrono::seconds(10), [&] { return buffers_ >= until; });
    EXPECT_TRUE(mixed) << "the mixer stopped mixing";
    // Samples are signed 16-bit, so a peak of 16384 becomes 0.5.
    return loudest_ / 32768.0;
  }
  double LoudestNext(int buffers = 4) { return LoudestAfter({}, buffers); }

  // One step of a 16-bit sample. The tests ask for less than this, which holds only if each sample
  // heard is exactly zero.
  static constexpr double kSilence = 1.0 / 32768.0;

 private:
  // Runs on the audio thread. The length is in bytes, hence half as many samples, with the
  // channels interleaved and taken together. The mutex is held just to merge the result, not
  // during the scan.
  static void HearBuffer(void* self, std::uint8_t* stream, int length) {
    auto& test = *static_cast<MixerAudioOutputTest*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    int loudest = 0;
    for (int i = 0; i < length / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    {
      const std::lock_guard lock(test.mutex_);
      test.loudest_ = std::max(test.loudest_, loudest);
      ++test.buffers_;
    }
    test.heard_.notify_all();
  }

  // One folder per test: CTest runs the tests of this suite side by side.
  const std::filesystem::path folder_ = [] {
    // Parameterized names contain slashes, which would nest folders; "Voices/MixerHearingTest"
    // becomes "Voices_MixerHearingTest".
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(::testing::TempDir()) / "mixer_audio_output" / name;
  }();
  const std::filesystem::path sounds_ = folder_ / "sounds";
  // These variables are set while the fixture is constructed, so they are in place when SetUp
  // opens the device. The declaration order matters: folder_ comes before the paths built from it,
  // and mixedFile_ before the variable that reads it.
  const testing_support::ScopedVariable driver_{"SDL_AUDIODRIVER", "disk"};
  const std::string mixedFile_ = (folder_ / "mixed.raw").string();
  const testing_support::ScopedVariable file_{"SDL_DISKAUDIOFILE", mixedFile_.c_str()};
  const testing_support::ScopedVariable delay_{"SDL_DISKAUDIODELAY", "1"};
  std::unique_ptr<MixerAudioOutput> output_;
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::condition_variable heard_;
  // The mutex guards this count and loudest_, which the audio thread writes and the test thread
  // reads and resets.
  std::uint64_t buffers_ = 0;
  int loudest_ = 0;
};

// One thing done to a voice right after it starts, and whether the tone should still be heard.
struct HearingCase {
  const char* name;
  std::function<void(MixerAudioOutput&, VoiceId)> afterPlay;
  bool heard;
};

// GoogleTest finds this by its parameter type, and PrintToStringParamName uses the text as the
// test's suffix, so names must be unique and hold only letters, digits or underscores.
void PrintTo(const HearingCase& c, std::ostream* out) { *out << c.name; }

class MixerHearingTest : public MixerAudioOutputTest, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(MixerHearingTest, MixesWhatPlaysAndNothingElse) {
  const VoiceId voice = Output().OpenVoice();
  // Play and the case's action share one held section, so no buffer of the tone slips out between
  // them. The tone loops, so silence cannot come from its running out.
  const double loudest = LoudestAfter([&] {
    Output().Play(voice, Clip("sounds/tone.wav", 0.5f), true, 1.0f);
    GetParam().afterPlay(Output(), voice);
  });
  if (GetParam().heard) {
    EXPECT_GT(loudest, 0.1);
  } else {
    EXPECT_LT(loudest, kSilence);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Voices, MixerHearingTest,
    ::testing::Values(HearingCase{"Playing", [](MixerAudioOutput&, VoiceId) {}, true},
                      HearingCase{"Stopped", [](MixerAudioOutput& out, VoiceId voice) { out.Stop(voice); }, false},
                      HearingCase{"Closed", [](MixerAudioOutput& out, VoiceId voice) { out.CloseVoice(voice); }, false},
                      HearingCase{"Paused", [](MixerAudioOutput& out, VoiceId) { out.SetPaused(true); }, false},
                      HearingCase{"Resumed",
                                  [](MixerAudioOutput& out, VoiceId) {
                                    out.SetPaused(true);
                                    out.SetPaused(false);
                                  },
                                  true},
                      HearingCase{"GlobalVolumeZero", [](MixerAudioOutput& out, VoiceId) { out.SetMasterVolume(0); },
                                  false},
                      HearingCase{"GainZero", [](MixerAudioOutput& out, VoiceId voice) { out.SetGain(voice, 0); },
                                  false}),
    ::testing::PrintToStringParamName());

TEST_F(MixerAudioOutputTest, TheGainAndTheGlobalVolumeScaleTheMix) {
  const VoiceId voice = Output().OpenVoice();
  const double full = LoudestAfter([&] { Output().Play(voice, Clip("sounds/tone.wav", 0.5f), true, 1.0f); });
  EXPECT_NEAR(LoudestAfter([&] { Output().SetGain(voice, 0.5f); }) / full, 0.5, 0.05);
  // The voice keeps its gain of 0.5, so the global volume multiplies with it: 0.5 * 0.5 = 0.25 of
  // the first level.
  EXPECT_NEAR(LoudestAfter([&] { Output().SetMasterVolume(0.5f); }) / full, 0.25, 0.05);
}

TEST_F(MixerAudioOutputTest, AOneShotEndsAfterItsLengthAndALoopGoesOn) {
  const VoiceId once = Output().OpenVoice();
  const VoiceId looping = Output().OpenVoice();
  const double loudest = LoudestAfter(
      [&] {
        Output().Play(once, Clip("sounds/blip.wav", 0.03f), false, 1.0f);
        // Mixing is still held here, so even a 0.03 s clip cannot have ended yet.
        EXPECT_TRUE(Output().IsPlaying(once));
      },
      8);  // about 0.19 s of sound
  EXPECT_GT(loudest, 0.1);
  EXPECT_FALSE(Output().IsPlaying(once));
  EXPECT_LT(LoudestNext(), kSilence);

  // The same 0.19 s take the loop through its 0.03 s clip about six times.
  LoudestAfter([&] { Output().Play(looping, Clip("sounds/blip.wav", 0.03f), true, 1.0f); }, 8);
  EXPECT_TRUE(Output().IsPlaying(looping));
  EXPECT_GT(LoudestNext(), 0.1);
}

TEST_F(MixerAudioOutputTest, PlayingAgainRestartsTheClipFromItsBeginning) {
  const VoiceId voice = Output().OpenVoice();
  const auto second = Clip("sounds/second.wav", 1.0f);
  // 30 buffers are about 0.7 s: the clip played through twice that would be over, restarted half-way it is not.
  LoudestAfter([&] { Output().Play(voice, second, false, 1.0f); }, 30);
  ASSERT_TRUE(Output().IsPlaying(voice));
  EXPECT_GT(LoudestAfter([&] { Output().Play(voice, second, false, 1.0f); }, 30), 0.1);
  EXPECT_TRUE(Output().IsPlaying(voice));
}

TEST_F(MixerAudioOutputTest, PlaysOnMoreVoicesThanTheMixerStartsWith) {
  std::vector<VoiceId> voices;
  // SDL_mixer starts with 8 channels, so 40 voices force it to allocate more. The first voice must
  // stay idle while the last plays, which shows they do not share a channel.
  for (int i = 0; i < 40; ++i) voices.push_back(Output().OpenVoice());
  EXPECT_GT(LoudestAfter([&] { Output().Play(voices.back(), Clip("sounds/tone.wav", 0.5f), true, 1.0f); }), 0.1);
  EXPECT_TRUE(Output().IsPlaying(voices.back()));
  EXPECT_FALSE(Output().IsPlaying(voices.front()));
}

TEST_F(MixerAudioOutputTest, DecodesAFileOnceAndPlaysItFromMemoryAfterwards) {
  const VoiceId voice = Output().OpenVoice();
  Output().Play(voice, Clip("sounds/tone.wav", 0.5f), true, 1.0f);
  Output().Stop(voice);
  // With the file gone, the next Play can succeed only from memory. It passes a new AudioClip with
  // the same path, so what was decoded must not be tied to the clip object.
  std::filesystem::remove(Sounds() / "tone.wav");
  EXPECT_GT(LoudestAfter([&] { Output().Play(voice, Clip("sounds/tone.wav", 0.5f), true, 1.0f); }), 0.1);
}

TEST_F(MixerAudioOutputTest, AFileThatCannotBePlayedIsSilentAndSaidOnce) {
  struct Case {
    const char* file;
    const char* said;
  };
  // A missing file and a path that leaves the sound folders, by ".." or by being absolute, get
  // different messages.
  for (const Case& c : {Case{"sounds/none.wav", "is in no sound folder"}, Case{"../outside.wav", "is refused"},
                        Case{"/etc/passwd", "is refused"}}) {
    SCOPED_TRACE(c.file);
    const engine::LogCapture log;
    const VoiceId voice = Output().OpenVoice();
    Output().Play(voice, Clip(c.file, 1.0f), false, 1.0f);
    // The second Play of the same file fails as well but must not add a second error line.
    Output().Play(voice, Clip(c.file, 1.0f), false, 1.0f);
    EXPECT_FALSE(Output().IsPlaying(voice));
    ASSERT_EQ(log.Entries(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find(c.said), std::string::npos) << log.Entries()[0].message;
  }
}

}  // namespace
