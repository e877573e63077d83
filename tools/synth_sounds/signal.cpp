/*
 * Building blocks for rendering sounds one sample at a time; the noise, filter and sine objects
 * carry state between calls, so each needs one call per sample, in order.
 */
#include "tools/synth_sounds/signal.h"

#include <algorithm>
#include <cmath>

namespace synth {

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double TimeOf(std::size_t sample) { return static_cast<double>(sample) / kSampleRate; }

float Noise::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Maps the 32-bit state onto -1..1: 4294967295 / 2147483647.5 - 1 = 1. A zero state would stay
  // zero forever, hence the constructor's seed check.
  return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
}

LowPass::LowPass(double cutoffHz)
    : coefficient_(static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate))) {}

float LowPass::Process(float in) {
  // Moves a fixed share of the way towards the input, about 0.16 for a 1200 Hz cutoff.
  state_ += coefficient_ * (in - state_);
  return state_;
}

float SweptSine::Next(double frequencyHz) {
  const float value = static_cast<float>(std::sin(phase_));
  // Wrapping keeps the phase small, so long sounds lose no precision.
  phase_ = std::fmod(phase_ + 2.0 * kPi * frequencyHz / kSampleRate, 2.0 * kPi);
  return value;
}

double Decay(double seconds, double tau) { return std::exp(-seconds / tau); }

void Normalize(Samples& samples, float peak) {
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  // Silent or empty input would otherwise divide by zero.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& sample : samples) sample *= scale;
}

void FadeEdges(Samples& samples, double fadeIn, double fadeOut) {
  const std::size_t in = std::min(SampleCount(fadeIn), samples.size());
  const std::size_t out = std::min(SampleCount(fadeOut), samples.size());
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) {
    // Runs backwards from the last sample, which becomes 0.
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

}  // namespace synth
