// GL backend: text textures.
// Implements: a size-bounded cache of rasterised labels uploaded as textures, redrawn only when text changes.
// Limits: evicts the least recently drawn. Depends on libepoxy, SDL2_ttf.

#pragma once

#include <cstddef>
#include <string>

#include "engine/backends/gl/gl_objects.h"
#include "engine/services/lru_cache.h"
#include "engine/backends/gl/text_rasterizer.h"

namespace engine {

// What a label's texture depends on. The colour is not part of it: textures are white and tinted when drawn,
// so a fading label does not make a texture per frame.
struct TextKey {
  std::string text;
  int pixelSize = 0;
  int wrapWidth = 0;
  LineAlignment lines = LineAlignment::Left;
  int outlineQuarterTexels = 0;  // the rim's radius in quarter texels; 0 for none

  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const;
};

// Alpha holds the glyphs' coverage and, for an outlined key, red the rim's (see text_outline.h).
struct TextTexture {
  GlTexture texture;
  int width = 0;  // pixels, padding included; 0 when the text could not be rendered
  int height = 0;
  int padding = 0;  // texels round the glyphs on every side, room for the rim
};

// Label textures, rendered once and kept while the texel memory they take stays within a budget.
class TextTextures {
 public:
  // Throws std::runtime_error when the font cannot be opened.
  TextTextures(const std::filesystem::path& fontPath, std::size_t budgetBytes);

  // Null for an empty text. A text that cannot be rendered is logged once and then drawn as nothing.
  const TextTexture* Get(const TextKey& key);
  // How many textures have been rendered since the start: steady labels add none.
  std::size_t Rendered() const { return rendered_; }

 private:
  TextTexture Make(const TextKey& key);

  TextRasterizer rasterizer_;
  LruCache<TextKey, TextTexture, TextKeyHash> cache_;
  int maxTextureSize_ = 0;
  std::size_t rendered_ = 0;
};

}  // namespace engine
