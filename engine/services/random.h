#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Seedable generator (xoshiro256** seeded through splitmix64). The range
// conversions are our own, so a seed gives the same sequence with every
// compiler and standard library.
class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5261696C73686F74;  // "Railshot"

  explicit Random(std::uint64_t seed = kDefaultSeed);

  // The process-wide generator the game draws from.
  static Random& Global();

  void Seed(std::uint64_t seed);

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [a, b] (either order), both ends included.
  float Range(float a, float b);

 private:
  std::uint64_t NextBits();
  // Uniform in [0, bound) without modulo bias; bound > 0.
  std::uint64_t Below(std::uint64_t bound);

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
