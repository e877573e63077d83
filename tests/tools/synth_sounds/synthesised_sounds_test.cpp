/*
 * Synthesises the game's sounds afresh and measures the samples that come back from encoding them
 * as WAV and parsing the result, so the recipes, the encoder and the rounding to 16 bits are
 * tested together. A parameterised test holds the sounds to a format, length and peak level.
 * Others compare loudness (Rms) or the rate of sign changes (CrossingRate) between stretches of
 * time, which checks a sound's character without fixing its samples. One more compares the encoded
 * bytes with the files the build wrote.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/wav_reader.h"
#include "tools/synth_sounds/sounds.h"
#include "tools/synth_sounds/wav_file.h"

namespace {

using testing_support::ParseWav;
using testing_support::WavFile;

const synth::SoundRecipe& RecipeNamed(const std::string& name) {
  for (const synth::SoundRecipe& recipe : synth::SoundRecipes()) {
    if (recipe.name == name) return recipe;
  }
  throw std::invalid_argument("no sound named " + name);
}

WavFile Synthesised(const std::string& name) {
  const std::optional<WavFile> wav = ParseWav(synth::EncodeWav(synth::Synthesise(RecipeNamed(name))));
  if (!wav) throw std::runtime_error(name + " is not a plain PCM WAV file");
  return *wav;
}

// Sign changes a second over [from, to) seconds, halved: about the dominant pitch of a tone, higher for hiss.
double CrossingRate(const WavFile& wav, double from, double to) {
  const auto first = static_cast<std::size_t>(from * wav.sampleRate);
  const auto last = std::min(wav.samples.size(), static_cast<std::size_t>(to * wav.sampleRate));
  int crossings = 0;
  // Starts one past `first` so that each pair lies inside the stretch; zero counts as positive. A
  // 440 Hz tone changes sign about 880 times a second, which the halving below turns back into
  // 440.
  for (std::size_t i = first + 1; i < last; ++i) {
    if ((wav.samples[i - 1] < 0) != (wav.samples[i] < 0)) ++crossings;
  }
  // Divides by the whole stretch asked for, even where `last` was cut to the sound's end, so the
  // stretch should lie within the sound.
  return crossings / (to - from) / 2.0;
}

double Rms(const WavFile& wav, double from, double to) {
  const auto first = static_cast<std::size_t>(from * wav.sampleRate);
  const auto last = std::min(wav.samples.size(), static_cast<std::size_t>(to * wav.sampleRate));
  double sum = 0.0;
  for (std::size_t i = first; i < last; ++i) sum += std::pow(wav.samples[i] / 32768.0, 2.0);
  // The stretch must hold at least one sample, or this divides by zero.
  return std::sqrt(sum / static_cast<double>(last - first));
}

struct SoundCase {
  const char* name;
  double seconds;
  double minPeak;  // fractions of full scale
  double maxPeak;
  bool endsAtRest;  // a one-shot fades to silence; the music loop does not
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName makes its output
// the test's suffix, so names must be unique and keep to letters, digits and underscores.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SynthesisedSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthesisedSoundTest, IsAMono16BitWavOfItsLengthAndLevel) {
  const SoundCase& c = GetParam();
  const WavFile wav = Synthesised(c.name);
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.sampleRate, 44100u);
  EXPECT_EQ(wav.bitsPerSample, 16);
  EXPECT_EQ(wav.blockAlign, 2);
  EXPECT_EQ(wav.byteRate, 88200u);
  // The RIFF size leaves out the first 8 bytes of the 44-byte header, so 36 remain beside the
  // data.
  EXPECT_EQ(wav.riffSize, 36 + 2 * wav.samples.size());
  // Rounded, as a product such as 0.12 * 44100 need not come out as exactly 5292 in floating
  // point.
  EXPECT_EQ(wav.samples.size(), static_cast<std::size_t>(std::lround(c.seconds * 44100)));
  EXPECT_GE(wav.Peak(), c.minPeak);
  EXPECT_LE(wav.Peak(), c.maxPeak);
  if (c.endsAtRest) {
    EXPECT_EQ(wav.samples.back(), 0);
  }
}

// Loud shots, a quieter click and pop, the music with headroom for the effects over it.
INSTANTIATE_TEST_SUITE_P(EverySound, SynthesisedSoundTest,
                         ::testing::Values(SoundCase{"player_gunshot", 0.5, 0.85, 0.95, true},
                                           SoundCase{"enemy_gunshot", 0.4, 0.75, 0.85, true},
                                           SoundCase{"player_reload", 1.5, 0.75, 0.85, true},
                                           SoundCase{"player_empty_click", 0.12, 0.4, 0.5, true},
                                           SoundCase{"missile_whizz", 0.9, 0.65, 0.75, true},
                                           SoundCase{"explosion", 1.2, 0.9, 1.0, true},
                                           SoundCase{"interface_click", 0.06, 0.45, 0.55, true},
                                           SoundCase{"level_music", 16.0, 0.65, 0.75, false}),
                         ::testing::PrintToStringParamName());

TEST(SynthesisedSoundsTest, TheTableHoldsEverySoundOnce) {
  std::vector<std::string> names;
  for (const synth::SoundRecipe& recipe : synth::SoundRecipes()) names.emplace_back(recipe.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"enemy_gunshot", "explosion", "interface_click", "level_music",
                                             "missile_whizz", "player_empty_click", "player_gunshot",
                                             "player_reload"}));
}

TEST(SynthesisedSoundsTest, AreTheSameBytesEveryTimeAndInTheBuild) {
  for (const synth::SoundRecipe& recipe : synth::SoundRecipes()) {
    SCOPED_TRACE(recipe.name);
    const std::string first = synth::EncodeWav(synth::Synthesise(recipe));
    // Holds only if the noise in a recipe starts from the same state on each call.
    EXPECT_EQ(first, synth::EncodeWav(synth::Synthesise(recipe)));
    const std::optional<std::string> built = testing_support::ReadBytes(std::string(RAILSHOT_GENERATED_ASSETS_DIR) +
                                                                        "/sounds/" + recipe.name + ".wav");
    ASSERT_TRUE(built.has_value()) << "the build writes every sound";
    // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of both files.
    EXPECT_TRUE(*built == first) << "the built file is what the recipe makes now";
  }
}

TEST(SynthesisedSoundsTest, TheEnemysGunshotIsDeeperThanThePlayers) {
  const WavFile player = Synthesised("player_gunshot");
  const WavFile enemy = Synthesised("enemy_gunshot");
  EXPECT_LT(CrossingRate(enemy, 0.0, 0.3), 0.5 * CrossingRate(player, 0.0, 0.3));
}

TEST(SynthesisedSoundsTest, TheWhizzFallsInPitchAndIsLoudestAsItPasses) {
  const WavFile whizz = Synthesised("missile_whizz");
  // MissileWhizz lets its whistle fall from about 1880 to 1725 Hz over the first stretch and from
  // about 880 to 800 Hz over the second; the factor of 1.2 leaves room for the air noise mixed in.
  EXPECT_GT(CrossingRate(whizz, 0.1, 0.25), 1.2 * CrossingRate(whizz, 0.5, 0.7));
  EXPECT_GT(Rms(whizz, 0.3, 0.4), 2.0 * Rms(whizz, 0.0, 0.1));
  EXPECT_GT(Rms(whizz, 0.3, 0.4), 2.0 * Rms(whizz, 0.75, 0.9));
}

TEST(SynthesisedSoundsTest, TheReloadClicksTwiceAroundItsSlide) {
  const WavFile reload = Synthesised("player_reload");
  // The lull before the slide is the yardstick, so the ratios hold whatever level the whole sound
  // is scaled to.
  const double quiet = Rms(reload, 0.25, 0.3);
  EXPECT_GT(Rms(reload, 0.08, 0.1), 5.0 * quiet);
  EXPECT_GT(Rms(reload, 0.5, 0.7), 5.0 * quiet);
  EXPECT_GT(Rms(reload, 1.0, 1.02), 5.0 * quiet);
}

TEST(SynthesisedSoundsTest, TheMusicLoopJoinsItsEndToItsStartWithoutAJump) {
  const WavFile music = Synthesised("level_music");
  ASSERT_GE(music.Seconds(), 10.0);
  ASSERT_LE(music.Seconds(), 20.0);
  int largestStep = 0;
  for (std::size_t i = 1; i < music.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
  }
  const int joinStep = std::abs(music.samples.front() - music.samples.back());
  EXPECT_LT(joinStep, largestStep / 2) << "the end runs on into the start as any two samples within do";
  const double start = Rms(music, 0.0, 1.0);
  const double end = Rms(music, music.Seconds() - 1.0, music.Seconds());
  EXPECT_NEAR(end / start, 1.0, 0.25) << "no swell or fade at either end";
}

TEST(WavFileTest, ClipsBeyondFullScaleAndRoundsToTheNearestStep) {
  // 0.5 * 32767 is 16383.5, which rounds to 16384 where cutting off would give 16383; -1 and -2
  // both end at -32767, so the scale is the same on either side of zero.
  const std::optional<WavFile> wav = ParseWav(synth::EncodeWav({2.0f, -2.0f, 0.5f, 0.0f, -1.0f}));
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{32767, -32767, 16384, 0, -32767}));
}

}  // namespace
