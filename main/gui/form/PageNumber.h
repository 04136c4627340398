#pragma once

#include <optional>
#include <string_view>

namespace gui {

// Reads a page number the way std::stoi(text, nullptr, 10) does: leading
// white space is skipped, an optional '+' or '-' and the longest run of
// decimal digits are taken, and whatever follows the digits is ignored.
// Empty when the text does not start (after the blanks) with a number, or
// when the number does not fit an int; std::stoi would throw in both cases.
std::optional<int> parsePageNumber(std::string_view text);

// Whether the text is exactly a page number: decimal digits alone, nothing
// before or after them, a value from 1 that fits an int. "12" is; "1-3",
// "8.5", " 4", "0", "-2" and "" are not, though parsePageNumber reads some
// of them as numbers.
bool isExactPageNumber(std::string_view text);

}  // namespace gui
