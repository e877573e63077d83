// GL backend: text into bitmaps.
// Implements: a label's text laid out and rasterised with SDL2_ttf into white coverage. Limits: one font face.
// Depends on SDL2_ttf.

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

enum class LineAlignment { Left, Center, Right };

// White text whose alpha is the glyphs' coverage, tinted when drawn. Rows top first, 4 bytes a pixel (RGBA).
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Renders strings with one TrueType font at any pixel size.
class TextRasterizer {
 public:
  static constexpr int kMaxPixelSize = 1024;

  // Throws std::runtime_error naming the file when the font cannot be opened.
  explicit TextRasterizer(const std::filesystem::path& fontPath);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // UTF-8 text broken at line breaks and, when wrapWidth > 0, wrapped at that many pixels. Empty for an empty
  // text, a pixel size outside 1..kMaxPixelSize, or text the font library cannot render.
  std::optional<TextBitmap> Rasterize(std::string_view text, int pixelSize, int wrapWidth, LineAlignment lines);

 private:
  _TTF_Font* font_ = nullptr;
};

}  // namespace engine
