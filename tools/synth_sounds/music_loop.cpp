// The levels' music: a bass line, drums and a pad over Am F C G, eight bars that join end to start.

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth_sounds/sounds.h"

namespace synth {
namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;

// A note written into the loop from `at` seconds on; whatever rings past the end wraps round to the start, so the loop
// is seamless.
class LoopedNote {
 public:
  LoopedNote(Samples& out, double at) : out_(out), start_(SampleCount(at)) {}
  void Add(std::size_t i, double value) { out_[(start_ + i) % out_.size()] += static_cast<float>(value); }

 private:
  Samples& out_;
  std::size_t start_;
};

struct Chord {
  double root;  // Hz, the bass's octave
  std::array<double, 3> tones;
};

// Two bars each: A minor, F major, C major, G major.
constexpr std::array<Chord, 4> kChords = {{
    {110.0, {220.0, 261.63, 329.63}},
    {87.31, {174.61, 220.0, 261.63}},
    {130.81, {261.63, 329.63, 392.0}},
    {98.0, {196.0, 246.94, 293.66}},
}};

void AddBassNote(Samples& out, double at, double frequency) {
  LoopedNote note(out, at);
  LowPass tone(900.0);
  const std::size_t length = SampleCount(0.24);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    double saw = 0.0;
    for (int k = 1; k <= 6; ++k) saw += std::sin(2.0 * kPi * frequency * k * t) / k;
    const double envelope = (1.0 - Decay(t, 0.004)) * Decay(t, 0.12) * std::min(1.0, (0.24 - t) / 0.02);
    note.Add(i, 0.5 * tone.Process(static_cast<float>(saw)) * envelope);
  }
}

void AddKick(Samples& out, double at) {
  LoopedNote note(out, at);
  SweptSine body;
  const std::size_t length = SampleCount(0.35);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    note.Add(i, 0.9 * body.Next(48.0 + 100.0 * Decay(t, 0.03)) * Decay(t, 0.12));
  }
}

void AddSnare(Samples& out, double at, Noise& noise) {
  LoopedNote note(out, at);
  HighPass rattle(1200.0);
  const std::size_t length = SampleCount(0.25);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    const double drum = std::sin(2.0 * kPi * 190.0 * t) * Decay(t, 0.04);
    note.Add(i, 0.45 * (rattle.Process(noise.Next()) * Decay(t, 0.07) + 0.6 * drum));
  }
}

void AddHat(Samples& out, double at, double level, Noise& noise) {
  LoopedNote note(out, at);
  HighPass sizzle(7000.0);
  const std::size_t length = SampleCount(0.06);
  for (std::size_t i = 0; i < length; ++i) {
    note.Add(i, level * sizzle.Process(noise.Next()) * Decay(TimeOf(i), 0.015));
  }
}

// Swells in and out over its two bars; the swells of neighbouring chords overlap.
void AddPadChord(Samples& out, double at, double seconds, const Chord& chord) {
  LoopedNote note(out, at);
  constexpr double kSwell = 0.6;
  const std::size_t length = SampleCount(seconds + kSwell);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    const double envelope = std::min({1.0, t / kSwell, (seconds + kSwell - t) / kSwell});
    double value = 0.0;
    for (const double tone : chord.tones) {
      value += std::sin(2.0 * kPi * tone * 0.997 * t) + std::sin(2.0 * kPi * tone * 1.003 * t);
    }
    note.Add(i, 0.06 * value * envelope);
  }
}

}  // namespace

Samples LevelMusic(std::size_t count) {
  Samples out(count);
  Noise noise(71);
  const int bars = static_cast<int>(std::lround(TimeOf(count) / (kBeat * kBeatsPerBar)));
  constexpr std::array<double, 8> kBassSteps = {1.0, 1.0, 2.0, 1.0, 1.5, 1.0, 2.0, 1.5};  // root, octave, fifth
  for (int bar = 0; bar < bars; ++bar) {
    const double barStart = bar * kBeat * kBeatsPerBar;
    const Chord& chord = kChords[static_cast<std::size_t>(bar / 2) % kChords.size()];
    if (bar % 2 == 0) AddPadChord(out, barStart, 2.0 * kBeat * kBeatsPerBar, chord);
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
      const double at = barStart + eighth * kBeat / 2.0;
      AddBassNote(out, at, chord.root * kBassSteps[static_cast<std::size_t>(eighth)]);
      AddHat(out, at, eighth % 2 == 0 ? 0.12 : 0.2, noise);
      if (eighth % 4 == 0) AddKick(out, at);
      if (eighth % 4 == 2) AddSnare(out, at, noise);
    }
  }
  Normalize(out, 0.7f);
  return out;
}

}  // namespace synth
