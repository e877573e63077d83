/*
 * Checks how arbitrary bytes become one printable, single-quoted string: quotes, backslashes and
 * unprintable bytes are escaped, and long input is cut and marked with dots.
 */
#include "engine/services/quoted_input.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(QuotedInputTest, KeepsPrintableAsciiAndEscapesEveryOtherByte) {
  struct Case {
    const char* what;
    std::string input;
    std::string quoted;
  };
  // Expected texts with backslashes are raw strings, so each backslash in them is a real output
  // character. The case with a NUL passes its length, 5, because a plain C string would end at the
  // NUL.
  const Case cases[] = {
      {"plain", "--fly", "'--fly'"},
      {"empty", "", "''"},
      {"spaces and punctuation", "a b~!", "'a b~!'"},
      {"quote and backslash", "it's a\\b", R"('it\'s a\\b')"},
      {"tab, newline, carriage return", "a\tb\nc\r", R"('a\tb\nc\r')"},
      {"NUL and other control bytes", std::string("a\0b\x1b\x7f", 5), R"('a\x00b\x1B\x7F')"},
      {"bytes above ASCII", "\xC3\xBC\xFF", R"('\xC3\xBC\xFF')"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuotedInput(c.input), c.quoted) << c.what;
  }
}

TEST(QuotedInputTest, LongInputIsCutAtTheLimitAndMarked) {
  const std::string atLimit(kQuotedInputLimit, 'a');
  EXPECT_EQ(QuotedInput(atLimit), "'" + atLimit + "'");
  // The dots stand outside the closing quote, so they can't be mistaken for input.
  EXPECT_EQ(QuotedInput(atLimit + "b"), "'" + atLimit + "'...");
  // The limit counts input bytes, not output characters: each of these bytes becomes four
  // characters, and the result is still cut after kQuotedInputLimit of them.
  const std::string huge(10 * 1024 * 1024, '\x01');
  std::string escaped;
  for (std::size_t i = 0; i < kQuotedInputLimit; ++i) escaped += "\\x01";
  EXPECT_EQ(QuotedInput(huge), "'" + escaped + "'...");
}

}  // namespace
}  // namespace engine
