// GL backend: text into bitmaps. (see text_rasterizer.h)

#include "engine/backends/gl/text_rasterizer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL2/SDL_ttf.h>

namespace engine {

namespace {

// Turns a string into a tightly packed RGBA bitmap by way of two SDL surfaces, both freed before
// the result is returned. The font stays open for the object's lifetime and is resized and
// realigned on each call, so no call depends on the settings of the one before.
int WrappedAlign(LineAlignment lines) {
  switch (lines) {
    case LineAlignment::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case LineAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case LineAlignment::Left:
      break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextRasterizer::TextRasterizer(const std::filesystem::path& fontPath) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
  font_ = TTF_OpenFont(fontPath.c_str(), 16);
  if (!font_) {
    // The reason is copied before the library shuts down. The destructor does not run when a
    // constructor throws, so TTF_Quit has to be called here to balance TTF_Init.
    const std::string reason = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("cannot open the font " + fontPath.string() + ": " + reason);
  }
}

TextRasterizer::~TextRasterizer() {
  TTF_CloseFont(font_);
  TTF_Quit();
}

std::optional<TextBitmap> TextRasterizer::Rasterize(std::string_view text, int pixelSize, int wrapWidth,
                                                    LineAlignment lines) {
  if (text.empty() || pixelSize < 1 || pixelSize > kMaxPixelSize) return std::nullopt;
  if (TTF_SetFontSize(font_, pixelSize) != 0) return std::nullopt;
  TTF_SetFontWrappedAlign(font_, WrappedAlign(lines));
  // A string_view need not end in a zero byte, which the C function requires.
  const std::string terminated(text);
  // A width of 0 breaks at newlines only; a negative one would turn into a huge unsigned width
  // without the clamp.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font_, terminated.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!rendered) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return std::nullopt;
  TextBitmap bitmap;
  bitmap.width = rgba->w;
  bitmap.height = rgba->h;
  const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  bitmap.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than its width times four.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(bitmap.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace engine
