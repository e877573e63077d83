#pragma once

#include <cstdint>

namespace engine {

// |d GradientNoise / dx| never exceeds this.
inline constexpr float kGradientNoiseMaxSlope = 6.0f;

// Smooth one-dimensional gradient (Perlin) noise: a random slope at every whole x, blended with a quintic curve,
// so the value and its first two derivatives are continuous. Values lie in [-1, 1] and are 0 at whole x; a seed
// gives the same curve on every platform. Outside |x| < 1e15 (and for NaN) the curve is flat 0.
float GradientNoise(std::uint64_t seed, double x);

}  // namespace engine
