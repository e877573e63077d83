#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 layers, as ray casts and overlaps filter by. Content writes it as a list of layer names.
struct LayerMask {
  std::uint32_t value = 0;

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
};

}  // namespace engine
