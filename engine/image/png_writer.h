#pragma once

#include <filesystem>

#include "engine/image/rgb_image.h"

namespace engine {

// Writes the image as a PNG file whose image data is deflate's uncompressed ("stored") blocks: larger than a
// compressed file, but it needs no compression library and any viewer reads it. False when the file cannot be
// written completely.
bool WritePng(const std::filesystem::path& path, const RgbImage& image);

}  // namespace engine
