/*
 * Turns a page argument into a selection, trying plain numbers and ranges first and handing
 * whatever does not fit to the page list parser.
 */
#include "cli/PageListArgument.h"

#include <optional>
#include <string>

namespace cli {

namespace {

// A page number as the old --remove read it: one to nine decimal digits.
std::optional<int> plainNumber(std::string_view digits) {
    // Nine digits, at most 999999999, fit a 32-bit int, so std::stoi below cannot overflow.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoi(std::string(digits));
}

}  // namespace

engine::PageSelection pageSelectionFromArgument(std::string_view text, bool keepNamed) {
    const auto dash = text.find('-');
    const std::optional<int> first = plainNumber(text.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : plainNumber(text.substr(dash + 1));
    if (first && last && *first <= *last) {
        return engine::PageSelection::pageRange(*first, *last, keepNamed);
    }
    // "5-3" gets here because it falls, "1,4" because of its comma.
    return engine::PageSelection(engine::PageList::parse(text), keepNamed);
}

}  // namespace cli
