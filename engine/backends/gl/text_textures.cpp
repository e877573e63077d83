// GL backend: text textures. (see text_textures.h)

#include "engine/backends/gl/text_textures.h"

#include <functional>
#include <utility>

#include "engine/backends/gl/text_outline.h"
#include "engine/services/log.h"

namespace engine {

namespace {
// Every entry costs at least this much, so texts that cannot be rendered do not pile up without bound.
constexpr std::size_t kEntryOverhead = 256;
}  // namespace

// Folds every field that equality compares into one value. Each step mixes in the hash so far, so
// the order of the fields matters and swapping two numbers normally changes the result.
std::size_t TextKeyHash::operator()(const TextKey& key) const {
  std::size_t hash = std::hash<std::string>()(key.text);
  for (int part : {key.pixelSize, key.wrapWidth, static_cast<int>(key.lines), key.outlineQuarterTexels}) {
    hash ^= std::hash<int>()(part) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  }
  return hash;
}

TextTextures::TextTextures(const std::filesystem::path& fontPath, std::size_t budgetBytes)
    : rasterizer_(fontPath), cache_(budgetBytes) {
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
}

const TextTexture* TextTextures::Get(const TextKey& key) {
  if (key.text.empty()) return nullptr;
  if (const TextTexture* cached = cache_.Find(key)) return cached;
  // A failed text is cached too, as an entry of size 0 costing only the overhead, so it is not
  // rendered and logged again while it stays cached. A 100 by 20 texture costs 256 + 8000 = 8256
  // bytes.
  TextTexture made = Make(key);
  const std::size_t cost = kEntryOverhead + static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height) * 4;
  return &cache_.Insert(key, std::move(made), cost);
}

TextTexture TextTextures::Make(const TextKey& key) {
  ++rendered_;
  TextTexture made;
  std::optional<TextBitmap> bitmap = rasterizer_.Rasterize(key.text, key.pixelSize, key.wrapWidth, key.lines);
  // A key of 6 quarter texels means a radius of 1.5 and a padding of 2.
  const float outline = static_cast<float>(key.outlineQuarterTexels) / 4.0f;
  if (bitmap) bitmap = WithOutline(*bitmap, outline);
  // Checked after outlining, because the padding counts towards the texture limit.
  if (!bitmap || bitmap->width > maxTextureSize_ || bitmap->height > maxTextureSize_) {
    Log::Error("cannot draw the text \"" + key.text + "\" at " + std::to_string(key.pixelSize) + " pixels");
    return made;
  }
  made.texture = MakeTexture();
  made.width = bitmap->width;
  made.height = bitmap->height;
  made.padding = OutlinePadding(outline);
  glBindTexture(GL_TEXTURE_2D, made.texture.Name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made.width, made.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bitmap->rgba.data());
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return made;
}

}  // namespace engine
