/*
 * Keeps the layer names and turns them into layer indices and bit masks.
 */
#include "engine/scene/layers.h"

#include <stdexcept>

namespace engine {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) throw std::out_of_range("layer must be 0 to 31");
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<int> Layers::Find(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this an empty name would match the first of
  // them, initially layer 3.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

std::uint32_t Layers::MaskOf(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    // "Water" (4) and "UI" (5) give 16 | 32 = 48.
    if (auto layer = Find(name)) mask |= 1u << *layer;
  }
  return mask;
}

}  // namespace engine
