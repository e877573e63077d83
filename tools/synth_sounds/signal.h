#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Mono samples, full scale at -1..1.
using Samples = std::vector<float>;

// The number of samples that last `seconds`.
std::size_t SampleCount(double seconds);
double TimeOf(std::size_t sample);

// White noise in -1..1 from a fixed seed: the same sequence on every platform and compiler, unlike the
// standard distributions.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  float Next();

 private:
  std::uint32_t state_;
};

// One-pole filters: gentle slopes are enough to shape noise into hiss, thud or rumble.
class LowPass {
 public:
  explicit LowPass(double cutoffHz);
  float Process(float in);

 private:
  float coefficient_;
  float state_ = 0.0f;
};

class HighPass {
 public:
  explicit HighPass(double cutoffHz) : low_(cutoffHz) {}
  float Process(float in) { return in - low_.Process(in); }

 private:
  LowPass low_;
};

// A sine whose frequency may change every sample without clicks: the phase is carried over.
class SweptSine {
 public:
  float Next(double frequencyHz);

 private:
  double phase_ = 0.0;
};

// exp(-t / tau): how struck and plucked things die away.
double Decay(double seconds, double tau);

// How a rendered sound is finished: faded in and out over these seconds, then brought to this peak.
struct Finish {
  double fadeIn;
  double fadeOut;
  float peak;
};

// Scales so that the loudest sample reaches `peak` (no change for silence).
void Normalize(Samples& samples, float peak);
// Linear fades over the first and last `seconds`, so a sound starts and ends at rest.
void FadeEdges(Samples& samples, double fadeIn, double fadeOut);

// `count` samples of `sample(t)`, t in seconds from the start, called in order, then finished.
template <class SampleAt>
Samples Render(std::size_t count, const Finish& finish, SampleAt sample) {
  Samples out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(sample(TimeOf(i)));
  FadeEdges(out, finish.fadeIn, finish.fadeOut);
  Normalize(out, finish.peak);
  return out;
}

}  // namespace synth
