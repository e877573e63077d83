#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers that objects sit on and that queries filter by.
class Layers {
 public:
  static constexpr int kCount = 32;
  Layers();

  const std::string& Name(int layer) const { return names_.at(static_cast<std::size_t>(layer)); }
  void SetName(int layer, std::string name);
  std::optional<int> Find(std::string_view name) const;
  // A mask with the bits of the named layers; unknown names are skipped.
  std::uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
