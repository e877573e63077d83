#include "engine/services/random.h"

#include <algorithm>

#include "engine/services/mix_bits.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) { return MixBits(x += 0x9E3779B97F4A7C15); }

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Floats in [0, 1] on a grid of 2^-24, so both ends are reachable.
constexpr std::uint64_t kUnitSteps = std::uint64_t{1} << 24;

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random& Random::Global() {
  static Random global;
  return global;
}

void Random::Seed(std::uint64_t seed) {
  // splitmix64 never yields four zero words, which xoshiro cannot leave.
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::NextBits() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
  // Values under 2^64 mod bound would make the low results more likely.
  const std::uint64_t threshold = (0 - bound) % bound;
  std::uint64_t bits = NextBits();
  while (bits < threshold) bits = NextBits();
  return bits % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
  const double unit = static_cast<double>(Below(kUnitSteps + 1)) / static_cast<double>(kUnitSteps);
  // Double keeps b - a finite for any two floats.
  const double value = a + (static_cast<double>(b) - a) * unit;
  return std::clamp(static_cast<float>(value), std::min(a, b), std::max(a, b));
}

}  // namespace engine
