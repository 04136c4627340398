#include "gui/form/PageNumber.h"

#include <charconv>
#include <system_error>

namespace gui {

namespace {

// The blanks std::isspace accepts in the "C" locale, the locale the tool
// runs in; spelled out so that no locale setting can change the result.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> parsePageNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    // std::from_chars takes a '-' but no '+'; a '+' must be followed by a
    // digit, so that "+-5" fails as it does for std::stoi.
    if (at < text.size() && text[at] == '+') {
        ++at;
        if (at == text.size() || !isDigit(text[at])) {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    if (std::from_chars(begin, end, value, 10).ec != std::errc{}) {
        return std::nullopt;  // no digits, or out of the range of int
    }
    return value;
}

bool isExactPageNumber(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    const std::optional<int> number = parsePageNumber(text);
    return number && *number >= 1;
}

}  // namespace gui
