/*
 * Builds the quoted text byte by byte, so the result is printable ASCII whatever the input holds.
 */
#include "engine/services/quoted_input.h"

namespace engine {

std::string QuotedInput(std::string_view input) {
  constexpr char kHex[] = "0123456789ABCDEF";
  // The limit counts input bytes before escaping: 120 zero bytes become 480 characters between the
  // quotes.
  const std::string_view excerpt = input.substr(0, kQuotedInputLimit);
  std::string quoted(1, '\'');
  for (const char c : excerpt) {
    // Plain char may be signed; as unsigned, 0xE9 gives the digit indexes 14 and 9, hence \xE9.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\'':
      case '\\':
        quoted += '\\';
        quoted += c;
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7f) {
          quoted += c;
        } else {
          quoted += "\\x";
          quoted += kHex[byte >> 4];
          quoted += kHex[byte & 0xf];
        }
    }
  }
  quoted += '\'';
  if (excerpt.size() < input.size()) quoted += "...";
  return quoted;
}

}  // namespace engine
