#pragma once

#include <cstdint>

namespace engine {

// The splitmix64 finalizer: every input bit reaches every output bit, so neighbouring inputs (seed, seed + 1)
// give unrelated outputs. For deriving seeds and hashing lattice points; not a generator by itself.
constexpr std::uint64_t MixBits(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
  return x ^ (x >> 31);
}

}  // namespace engine
