/*
 * Generated images are written as PNG files, read back by a test reader and compared byte for
 * byte; a path that cannot be opened has to be reported as false.
 */
#include "engine/image/png_writer.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/stored_png_reader.h"

namespace {

// Rows run top to bottom with three bytes a pixel. The casts wrap modulo 256, so x = 300 stores
// 44.
engine::RgbImage Gradient(int width, int height) {
  engine::RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels[at++] = static_cast<std::uint8_t>(x);
      image.pixels[at++] = static_cast<std::uint8_t>(y);
      image.pixels[at++] = static_cast<std::uint8_t>(x * 7 + y * 13);
    }
  }
  return image;
}

TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
  // One stored block, one just over a block's length, and several.
  const std::vector<std::pair<int, int>> sizes{{1, 1}, {3, 2}, {21845, 1}, {200, 150}};
  // Each PNG row carries a filter byte: 21845 x 3 + 1 = 65536, one more than a stored block holds.
  // The last size gives 150 x 601 = 90150 bytes, two blocks.
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const engine::RgbImage written = Gradient(width, height);
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "png_writer_test.png";
    ASSERT_TRUE(engine::WritePng(path, written));
    std::string error;
    const std::optional<engine::RgbImage> read = platform_testing::ReadStoredPng(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, width);
    EXPECT_EQ(read->height, height);
    EXPECT_EQ(read->pixels, written.pixels);
    std::filesystem::remove(path);
  }
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsAFailure) {
  // The folder does not exist, and WritePng is expected to fail rather than create it.
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "no_such_folder" / "shot.png";
  EXPECT_FALSE(engine::WritePng(path, Gradient(2, 2)));
}

}  // namespace
