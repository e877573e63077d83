#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many bytes of input an error line quotes at most.
inline constexpr std::size_t kQuotedInputLimit = 120;

// Input (an argument, a path, a word of a file) as an error line quotes it: in single quotes, printable ASCII
// kept, a quote or backslash escaped with a backslash, tab, newline and carriage return as \t, \n and \r, any
// other byte as \xHH. Input longer than kQuotedInputLimit bytes is cut there, with "..." after the quote.
std::string QuotedInput(std::string_view input);

}  // namespace engine
