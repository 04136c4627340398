/*
 * Joins the parts into one text, or wraps them into lines at the largest size in a table whose
 * result fits the given height. The overload for a plain text passes it on as a single part
 * without a warning, so both use the same search.
 */
#include "gui/form/RemovalLine.h"

#include "messages/WordWrap.h"

#include <array>
#include <cstddef>

namespace gui {

namespace {

struct LineSize {
    std::uint32_t fontSize;
    int lineHeight;
    // At 20 pixels, 30 characters of the line's sentences take at most about
    // 290 of the 320 pixels from its start to the window's edge; smaller
    // letters take proportionally more.
    std::size_t charactersPerLine;
};
// Ordered from largest to smallest, as the search stops at the first that fits.
constexpr std::array<LineSize, 4> SIZES = {{{20, 24, 30}, {16, 18, 37}, {14, 16, 42}, {12, 14, 50}}};

}  // namespace

std::string removalLineText(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += part;
    }
    return text;
}

RemovalLineLayout layoutRemovalLine(const std::string& text, int roomHeight) {
    return layoutRemovalLine(std::vector<RemovalLinePart>{{text, false}}, roomHeight);
}

RemovalLineLayout layoutRemovalLine(const std::vector<RemovalLinePart>& parts, int roomHeight) {
    RemovalLineLayout layout;
    for (const LineSize& size : SIZES) {
        layout.fontSize = size.fontSize;
        layout.lineHeight = size.lineHeight;
        layout.lines.clear();
        layout.warning.clear();
        for (const RemovalLinePart& part : parts) {
            for (std::string& line : messages::wrapWords(part.text, size.charactersPerLine)) {
                layout.lines.push_back(std::move(line));
                layout.warning.push_back(part.warning);
            }
        }
        // Three lines at 20 pixels need 3 * 24 = 72, so a room of 60 sends the loop on to 16
        // pixels, where three lines need 54. When no size fits, the smallest one's lines stay,
        // taller than the room.
        if (static_cast<int>(layout.lines.size()) * size.lineHeight <= roomHeight) {
            break;
        }
    }
    return layout;
}

}  // namespace gui
