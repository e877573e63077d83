/*
 * Reads a level or a range strictly: one stray character makes the whole text invalid.
 */
#include "app/autoplay/level_range.h"

#include <charconv>

namespace app {
namespace {

// A whole number of at least 1, digits only (no sign, no spaces).
std::optional<int> ParseLevel(std::string_view text) {
  int level = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, level);
  // from_chars stops without an error at the first non-digit, so "3x" is caught by ptr != end; a
  // number too large for int sets ec.
  if (text.empty() || text.front() == '-' || text.front() == '+' || ec != std::errc() || ptr != end || level < 1) {
    return std::nullopt;
  }
  return level;
}

}  // namespace

std::optional<LevelRange> ParseLevelRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  // Without a dash this takes the whole text. "-5" fails here on an empty first part.
  const std::optional<int> first = ParseLevel(text.substr(0, dash));
  if (!first) return std::nullopt;
  if (dash == std::string_view::npos) return LevelRange{*first, *first};
  const std::optional<int> last = ParseLevel(text.substr(dash + 1));
  if (!last || *last < *first) return std::nullopt;
  return LevelRange{*first, *last};
}

}  // namespace app
