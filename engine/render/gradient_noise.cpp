#include "engine/render/gradient_noise.h"

#include <cmath>

#include "engine/services/mix_bits.h"

namespace engine {
namespace {

// The slope at the whole number `cell`, in [-1, 1).
double SlopeAt(std::uint64_t seed, std::int64_t cell) {
  const std::uint64_t bits = MixBits(seed ^ MixBits(static_cast<std::uint64_t>(cell)));
  return static_cast<double>(bits >> 40) / static_cast<double>(std::uint64_t{1} << 23) - 1.0;
}

}  // namespace

float GradientNoise(std::uint64_t seed, double x) {
  if (!(std::abs(x) < 1e15)) return 0.0f;
  const double cell = std::floor(x);
  const auto index = static_cast<std::int64_t>(cell);
  const double f = x - cell;
  const double blend = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
  const double fromLeft = SlopeAt(seed, index) * f;
  const double fromRight = SlopeAt(seed, index + 1) * (f - 1.0);
  // The blend of the two ramps peaks at 0.5 in magnitude; doubled to fill [-1, 1].
  return static_cast<float>(2.0 * (fromLeft + blend * (fromRight - fromLeft)));
}

}  // namespace engine
