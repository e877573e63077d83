// The weapons: two gunshots told apart by weight, the reload and the dry click of an empty weapon.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/synth_sounds/sounds.h"

namespace synth {
namespace {

// A shot: a noise crack, a thump that drops in pitch, and a filtered noise tail.
struct Shot {
  std::uint32_t seed;
  double crackTau;
  double crackCutoff;  // high-passed: the higher, the sharper
  double thumpFrom;
  double thumpTo;
  double thumpTau;
  double tailCutoff;
  double tailTau;
  float peak;
};

Samples MakeShot(const Shot& shot, std::size_t count) {
  Noise noise(shot.seed);
  HighPass crackFilter(shot.crackCutoff);
  LowPass tailFilter(shot.tailCutoff);
  LowPass tailSmoothing(shot.tailCutoff);
  SweptSine thump;
  return Render(count, {0.0005, 0.05, shot.peak}, [&](double t) {
    const float n = noise.Next();
    const double crack = crackFilter.Process(n) * Decay(t, shot.crackTau);
    const double pitch = shot.thumpTo + (shot.thumpFrom - shot.thumpTo) * Decay(t, 0.03);
    const double body = thump.Next(pitch) * Decay(t, shot.thumpTau);
    const double tail = tailSmoothing.Process(tailFilter.Process(n)) * 3.0 * Decay(t, shot.tailTau);
    return 1.2 * crack + 0.9 * body + tail;
  });
}

// A small struck steel part: a click of noise and three inharmonic partials ringing briefly.
void AddMetalClick(Samples& out, double at, float level, std::uint32_t seed) {
  Noise noise(seed);
  HighPass filter(3000.0);
  const std::size_t start = SampleCount(at);
  const std::size_t length = std::min(SampleCount(0.12), out.size() - std::min(start, out.size()));
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    const double partials = std::sin(2.0 * kPi * 2350.0 * t) + 0.7 * std::sin(2.0 * kPi * 3720.0 * t) +
                            0.5 * std::sin(2.0 * kPi * 5180.0 * t);
    const double click = filter.Process(noise.Next()) * Decay(t, 0.002) * 1.5;
    out[start + i] += level * static_cast<float>(click + 0.35 * partials * Decay(t, 0.025));
  }
}

}  // namespace

Samples PlayerGunshot(std::size_t count) {
  return MakeShot({.seed = 11,
                   .crackTau = 0.006,
                   .crackCutoff = 2500.0,
                   .thumpFrom = 200.0,
                   .thumpTo = 60.0,
                   .thumpTau = 0.09,
                   .tailCutoff = 1200.0,
                   .tailTau = 0.12,
                   .peak = 0.9f},
                  count);
}

Samples EnemyGunshot(std::size_t count) {
  // Deeper and duller than the player's: a lower thump, a crack with its highs rolled off, a darker tail.
  return MakeShot({.seed = 23,
                   .crackTau = 0.004,
                   .crackCutoff = 300.0,
                   .thumpFrom = 120.0,
                   .thumpTo = 38.0,
                   .thumpTau = 0.11,
                   .tailCutoff = 350.0,
                   .tailTau = 0.1,
                   .peak = 0.8f},
                  count);
}

Samples PlayerReload(std::size_t count) {
  Samples out(count);
  // The magazine out, the slide drawn back and forward, the slide home.
  AddMetalClick(out, 0.08, 0.8f, 31);
  Noise noise(37);
  HighPass low(600.0);
  LowPass high(2200.0);
  const std::size_t slideStart = SampleCount(0.35);
  const std::size_t slideLength = SampleCount(0.5);
  for (std::size_t i = 0; i < slideLength && slideStart + i < count; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(slideLength);
    const double t = TimeOf(i);
    const double scrape = 1.0 + 0.6 * std::sin(2.0 * kPi * 38.0 * t);
    out[slideStart + i] += static_cast<float>(0.9 * high.Process(low.Process(noise.Next())) * std::sin(kPi * u) * scrape);
  }
  AddMetalClick(out, 1.0, 1.0f, 41);
  FadeEdges(out, 0.0, 0.05);
  Normalize(out, 0.8f);
  return out;
}

Samples EmptyClick(std::size_t count) {
  // Dry: no body and no ring, over in a few milliseconds.
  Noise noise(43);
  HighPass filter(3000.0);
  return Render(count, {0.0, 0.02, 0.45f}, [&](double t) {
    return filter.Process(noise.Next()) * Decay(t, 0.0015) + 0.4 * std::sin(2.0 * kPi * 2200.0 * t) * Decay(t, 0.005);
  });
}

}  // namespace synth
