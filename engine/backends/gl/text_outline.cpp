// GL backend: outlines of text bitmaps. (see text_outline.h)

#include "engine/backends/gl/text_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

// Grows a glyph bitmap by a padded border and records, next to the original coverage, how strongly
// each texel is covered by glyphs within a disc around it. The padding is the clamped radius
// rounded up, so a caller can work out the same offset from the radius alone. The maximum over the
// disc is split into horizontal runs and then combined over row offsets, which avoids visiting the
// whole disc for each texel.
int OutlinePadding(float radius) {
  return radius > 0.0f ? static_cast<int>(std::ceil(std::min(radius, kMaxOutlineRadius))) : 0;
}

TextBitmap WithOutline(const TextBitmap& glyphs, float radius) {
  const int pad = OutlinePadding(radius);
  if (pad == 0) return glyphs;
  radius = std::min(radius, kMaxOutlineRadius);
  TextBitmap out;
  out.width = glyphs.width + 2 * pad;
  out.height = glyphs.height + 2 * pad;
  const auto index = [](int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  };

  // The coverage, padded.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < glyphs.height; ++y) {
    for (int x = 0; x < glyphs.width; ++x) {
      coverage[static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x + pad)] =
          glyphs.rgba[index(x, y, glyphs.width) + 3];
    }
  }

  // A disc is the union of rows: for each row offset, the widest run of texels within the radius. The horizontal
  // maxima of each run width are shared by every row offset that needs them.
  std::vector<int> halfWidths;
  // For a radius of 2.5 the padding is 3 and the half widths for dy = -3..3 are -1, 1, 2, 2, 2, 1,
  // -1. The -1 marks a row outside the disc; it matches no run width below.
  for (int dy = -pad; dy <= pad; ++dy) {
    const float across = radius * radius - static_cast<float>(dy * dy);
    halfWidths.push_back(across < 0.0f ? -1 : static_cast<int>(std::floor(std::sqrt(across))));
  }
  std::vector<std::uint8_t> rim(coverage.size(), 0);
  std::vector<std::uint8_t> rowMaxima(coverage.size());
  for (int half = 0; half <= pad; ++half) {
    if (std::find(halfWidths.begin(), halfWidths.end(), half) == halfWidths.end()) continue;
    for (int y = 0; y < out.height; ++y) {
      const std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
      std::uint8_t* maxima = rowMaxima.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
      for (int x = 0; x < out.width; ++x) {
        const int from = std::max(0, x - half);
        const int to = std::min(out.width - 1, x + half);
        maxima[x] = *std::max_element(row + from, row + to + 1);
      }
    }
    for (int dy = -pad; dy <= pad; ++dy) {
      if (halfWidths[static_cast<std::size_t>(dy + pad)] != half) continue;
      // The bounds keep y + dy inside the bitmap: dy = -2 starts at row 2, dy = 2 stops two rows
      // early.
      for (int y = std::max(0, -dy); y < std::min(out.height, out.height - dy); ++y) {
        const std::uint8_t* source = rowMaxima.data() + static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(out.width);
        std::uint8_t* target = rim.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        for (int x = 0; x < out.width; ++x) target[x] = std::max(target[x], source[x]);
      }
    }
  }

  // Green and blue keep 255; red and alpha are overwritten below.
  out.rgba.assign(coverage.size() * 4, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    out.rgba[i * 4] = rim[i];
    out.rgba[i * 4 + 3] = coverage[i];
  }
  return out;
}

}  // namespace engine
