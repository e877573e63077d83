// GL backend: screenshots. (see screenshot.h)

#include "engine/backends/gl/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/image/png_writer.h"
#include "engine/services/log.h"

namespace engine {

// Copies the bound framebuffer's pixels into a tightly packed RGB image, top row first, and hands
// it to the PNG writer when saving. Negative sizes become 0.
RgbImage ReadFramebuffer(glm::ivec2 size) {
  RgbImage image;
  image.width = std::max(size.x, 0);
  image.height = std::max(size.y, 0);
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  // RGBA is the one read format every GL and GLES implementation accepts.
  std::vector<std::uint8_t> rgba(width * height * 4);
  // Rows must be packed without gaps: an alignment of 8 left set elsewhere would pad a 3-pixel row
  // from 12 to 16 bytes and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  image.pixels.resize(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    // GL's first row is the bottom one.
    const std::uint8_t* source = rgba.data() + (height - 1 - y) * width * 4;
    std::uint8_t* target = image.pixels.data() + y * width * 3;
    // Alpha is dropped, so four source bytes become three.
    for (std::size_t x = 0; x < width; ++x) {
      target[x * 3] = source[x * 4];
      target[x * 3 + 1] = source[x * 4 + 1];
      target[x * 3 + 2] = source[x * 4 + 2];
    }
  }
  return image;
}

bool SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size) {
  if (WritePng(path, ReadFramebuffer(size))) return true;
  Log::Error("cannot write the screenshot " + path.string());
  return false;
}

}  // namespace engine
