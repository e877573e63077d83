#pragma once

#include <cstdint>
#include <random>

namespace app {

// The autoplay player's own chance: its reaction times, holds and aiming errors. Apart from the game's random
// generator, so that the enemies' rolls follow the run's seed as they do in any run, and the same on every platform
// (the draws are made from the engine's raw output, not through the library's distributions).
class PlayerDice {
 public:
  explicit PlayerDice(std::uint64_t seed) : engine_(seed ^ 0x5eedf00dcafe1234ull) {}

  // Uniform in [low, high].
  double Between(double low, double high) {
    const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
  }
  bool Chance(double probability) { return Between(0.0, 1.0) < probability; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace app
