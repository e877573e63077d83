// GL backend: screenshots.
// Implements: reading the framebuffer back into a PNG file. Limits: the default framebuffer, RGB only.
// Depends on libepoxy.

#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

#include "engine/image/rgb_image.h"

namespace engine {

// The current GL framebuffer's bottom-left `size` pixels (read before the buffers are swapped).
RgbImage ReadFramebuffer(glm::ivec2 size);

// Saves the framebuffer as a PNG file; logs an error naming the file and returns false when it cannot be written.
bool SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size);

}  // namespace engine
