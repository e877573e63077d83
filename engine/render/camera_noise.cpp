#include "engine/render/camera_noise.h"

#include <cstdint>

#include "engine/render/gradient_noise.h"
#include "engine/services/mix_bits.h"

namespace engine {

void CameraNoise::Advance(float deltaTime) {
  time_ += static_cast<double>(deltaTime) * Frequency * FrequencyGain;
}

glm::vec3 CameraNoise::PositionOffset() const { return AmplitudeGain * PositionAmplitude * Curves(0); }

glm::vec3 CameraNoise::RotationOffset() const { return AmplitudeGain * RotationAmplitude * Curves(3); }

glm::vec3 CameraNoise::Curves(int first) const {
  glm::vec3 values;
  for (int axis = 0; axis < 3; ++axis) {
    const std::uint64_t curve =
        MixBits(static_cast<std::uint64_t>(static_cast<std::uint32_t>(Seed)) ^ MixBits(static_cast<std::uint64_t>(first + axis + 1)));
    // Each curve starts at its own place, so that they do not all pass through 0 at the same moments.
    const double start = static_cast<double>(curve >> 40) / static_cast<double>(std::uint64_t{1} << 24);
    values[axis] = GradientNoise(curve, time_ + start);
  }
  return values;
}

}  // namespace engine
