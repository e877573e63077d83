#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Draws a float in [min, max]; the engine passes its seeded generator so shakes replay with the seed.
using RandomRange = std::function<float(float min, float max)>;

inline constexpr int kMaxShakeSwings = 1000;

// The offsets from the start value that a shake swings through, one per swing (`vibrato` of them, at most
// kMaxShakeSwings). The first heads in a random direction; each later one heads back the way the previous came,
// turned by up to `randomness` degrees. Per axis the offset is scaled by `strength`, and the swings shrink
// linearly towards the end.
void BuildShakePath(glm::vec3 strength, int vibrato, float randomness, const RandomRange& random,
                    std::vector<glm::vec3>& path);

// The offset at `progress` (0..1) along start, path..., start: zero at both ends.
glm::vec3 SampleShakePath(const std::vector<glm::vec3>& path, float progress);

}  // namespace engine
