#include "engine/backends/gl/text_outline.h"

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

namespace {

// A bitmap of `width` x `height` white texels, transparent but for one of full coverage at (x, y).
engine::TextBitmap OneTexel(int width, int height, int x, int y) {
  engine::TextBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.rgba.assign(static_cast<std::size_t>(width * height) * 4, 255);
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) bitmap.rgba[i] = 0;
  bitmap.rgba[static_cast<std::size_t>(y * width + x) * 4 + 3] = 255;
  return bitmap;
}

int Channel(const engine::TextBitmap& bitmap, int x, int y, int channel) {
  return bitmap.rgba[static_cast<std::size_t>(y * bitmap.width + x) * 4 + static_cast<std::size_t>(channel)];
}

// The rim of one texel is the disc round it: every texel within the radius, none beyond, and the glyph's own
// coverage moves with the padding unchanged.
TEST(TextOutlineTest, OneTexelGrowsIntoADiscOfTheRadius) {
  const engine::TextBitmap outlined = engine::WithOutline(OneTexel(3, 2, 1, 0), 2.5f);
  const int pad = engine::OutlinePadding(2.5f);
  ASSERT_EQ(pad, 3);
  ASSERT_EQ(outlined.width, 3 + 2 * pad);
  ASSERT_EQ(outlined.height, 2 + 2 * pad);
  const int cx = 1 + pad;
  const int cy = pad;
  std::string wrong;
  for (int y = 0; y < outlined.height; ++y) {
    for (int x = 0; x < outlined.width; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      const int rim = Channel(outlined, x, y, 0);
      if ((d2 <= 6) != (rim == 255) || (rim != 0 && rim != 255)) wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      const int glyph = Channel(outlined, x, y, 3);
      if (glyph != ((x == cx && y == cy) ? 255 : 0)) wrong += " glyph(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  EXPECT_EQ(wrong, "") << "texels whose rim or glyph is wrong";
}

TEST(TextOutlineTest, NoRadiusLeavesTheBitmapAsItIs) {
  const engine::TextBitmap plain = OneTexel(4, 3, 2, 1);
  for (float radius : {0.0f, -1.0f}) {
    const engine::TextBitmap same = engine::WithOutline(plain, radius);
    EXPECT_EQ(same.width, 4);
    EXPECT_EQ(same.height, 3);
    EXPECT_EQ(same.rgba, plain.rgba);
  }
}

}  // namespace
