/*
 * Checks the font look-up and the text rasteriser against the DejaVu Sans installed on the
 * machine. The rasteriser tests judge a bitmap by its size and by the highest alpha in a range of
 * columns, so they do not depend on exact glyph shapes. The look-up test changes an environment
 * variable of the whole process and puts it back.
 */
#include "engine/backends/gl/text_rasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/backends/gl/font_locator.h"

namespace {

std::filesystem::path SystemFont() {
  const std::optional<std::filesystem::path> font = engine::FindDejaVuSans();
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded and an empty path is handed on.
  if (!font) ADD_FAILURE() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  return font.value_or("");
}

// The highest alpha in the bitmap's column range [from, to).
int MaxAlphaInColumns(const engine::TextBitmap& bitmap, int from, int to) {
  int highest = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = from; x < to; ++x) {
      // Alpha is the fourth of a texel's four bytes. An empty column range gives 0.
      highest = std::max<int>(highest, bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3]);
    }
  }
  return highest;
}

TEST(FontLocatorTest, TheUsersFontFolderComesBeforeTheSystems) {
  const std::filesystem::path home = std::filesystem::path(testing::TempDir()) / "font_locator_home";
  const std::filesystem::path own = home / "fonts" / "truetype" / "dejavu" / "DejaVuSans.ttf";
  std::filesystem::create_directories(own.parent_path());
  // The file only has to exist at the right path, as its contents are not a font. The temporary
  // stream closes at the end of the statement, so the file is complete before the look-up.
  std::ofstream(own) << "a font";
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because the setenv below may invalidate the pointer from getenv.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", home.c_str(), 1);

  // EXPECT and not ASSERT: a failure must not return before the variable is restored and the
  // folder removed.
  EXPECT_EQ(engine::FindDejaVuSans(), own);

  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::remove_all(home);
}

TEST(TextRasterizerTest, AMissingFontIsAnErrorNamingTheFile) {
  try {
    engine::TextRasterizer rasterizer("/no/such/folder/Font.ttf");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/no/such/folder/Font.ttf"), std::string::npos) << error.what();
  }
}

TEST(TextRasterizerTest, TextIsWhiteWithCoverageInItsAlpha) {
  engine::TextRasterizer rasterizer(SystemFont());
  const std::optional<engine::TextBitmap> bitmap = rasterizer.Rasterize("Hi", 32, 0, engine::LineAlignment::Left);
  ASSERT_TRUE(bitmap);
  // DejaVu's line is a little taller than its size.
  EXPECT_GE(bitmap->height, 32);
  EXPECT_LE(bitmap->height, 42);
  EXPECT_EQ(bitmap->rgba.size(), static_cast<std::size_t>(bitmap->width * bitmap->height * 4));
  EXPECT_EQ(MaxAlphaInColumns(*bitmap, 0, bitmap->width), 255);
  for (std::size_t i = 0; i < bitmap->rgba.size(); i += 4) {
    // The colour of a texel without coverage is not checked, because it does not show.
    if (bitmap->rgba[i + 3] == 0) continue;
    ASSERT_EQ(bitmap->rgba[i], 255);
    ASSERT_EQ(bitmap->rgba[i + 1], 255);
    ASSERT_EQ(bitmap->rgba[i + 2], 255);
  }
}

TEST(TextRasterizerTest, LinesBreakAtLineBreaksAndAtTheWrapWidthAndFollowTheirAlignment) {
  engine::TextRasterizer rasterizer(SystemFont());
  const auto one = rasterizer.Rasterize("Level one", 20, 0, engine::LineAlignment::Left);
  const auto two = rasterizer.Rasterize("Level\none", 20, 0, engine::LineAlignment::Left);
  const auto wrapped = rasterizer.Rasterize("Level one of twenty, the harbour", 20, 120, engine::LineAlignment::Left);
  ASSERT_TRUE(one && two && wrapped);
  // Two lines need about twice the height of one; the 2 pixels allow for rounding and line
  // spacing.
  EXPECT_GE(two->height, 2 * one->height - 2);
  EXPECT_LE(wrapped->width, 120);
  EXPECT_GE(wrapped->height, 2 * one->height - 2);

  // "i" is narrower than the line above it: on the left it leaves the right side empty, and the reverse.
  const auto left = rasterizer.Rasterize("Railshot\ni", 20, 0, engine::LineAlignment::Left);
  const auto right = rasterizer.Rasterize("Railshot\ni", 20, 0, engine::LineAlignment::Right);
  ASSERT_TRUE(left && right);
  const auto lowerLine = [](const engine::TextBitmap& b, bool leftHalf) {
    engine::TextBitmap half = b;
    // Keep only the second line's rows.
    half.rgba.erase(half.rgba.begin(), half.rgba.begin() + static_cast<std::ptrdiff_t>(b.rgba.size() / 2));
    half.height = b.height - b.height / 2;
    return leftHalf ? MaxAlphaInColumns(half, 0, b.width / 2) : MaxAlphaInColumns(half, b.width / 2, b.width);
  };
  // The narrow "i" fits in one half of the bitmap, so the other half of its line must have no
  // coverage at all.
  EXPECT_GT(lowerLine(*left, true), 0);
  EXPECT_EQ(lowerLine(*left, false), 0);
  EXPECT_EQ(lowerLine(*right, true), 0);
  EXPECT_GT(lowerLine(*right, false), 0);
}

// Empty text, a size of zero and a size one above the limit each return an empty optional and do
// not throw.
TEST(TextRasterizerTest, NothingToDrawGivesNoBitmap) {
  engine::TextRasterizer rasterizer(SystemFont());
  EXPECT_FALSE(rasterizer.Rasterize("", 20, 0, engine::LineAlignment::Left));
  EXPECT_FALSE(rasterizer.Rasterize("Hi", 0, 0, engine::LineAlignment::Left));
  EXPECT_FALSE(rasterizer.Rasterize("Hi", engine::TextRasterizer::kMaxPixelSize + 1, 0, engine::LineAlignment::Left));
}

}  // namespace
