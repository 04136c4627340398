/*
 * Writes a mask of pages as a page list, joining each run of neighbouring marked pages into one
 * range.
 */
#include "cli/BlankPages.h"

namespace cli {

std::string pageListText(const std::vector<bool>& pages) {
    std::string text;
    std::size_t index = 0;
    while (index < pages.size()) {
        if (!pages[index]) {
            ++index;
            continue;
        }
        // With the 7th to 9th pages marked, index 6 grows to end 8, and adding 1 to both gives
        // "7-9".
        std::size_t end = index;
        while (end + 1 < pages.size() && pages[end + 1]) {
            ++end;
        }
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(index + 1);
        if (end > index) {
            text += '-' + std::to_string(end + 1);
        }
        index = end + 1;
    }
    return text;
}

}  // namespace cli
