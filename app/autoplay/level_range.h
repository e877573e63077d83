#pragma once

#include <optional>
#include <string_view>

namespace app {

// The levels an autoplay run plays, by level number (1 is the first level), first to last inclusive.
struct LevelRange {
  int first = 1;
  int last = 1;

  bool Contains(int level) const { return level >= first && level <= last; }
  bool operator==(const LevelRange&) const = default;
};

// "A-B" (A at most B) or a single level "A", whole numbers from 1 on; empty for anything else.
std::optional<LevelRange> ParseLevelRange(std::string_view text);

}  // namespace app
