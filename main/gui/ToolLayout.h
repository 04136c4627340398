#pragma once

// Where the tool window's parts go, in the window's units (the display's
// scale turns them into pixels): the form at the top, below it the strip of
// the pages "Remove" takes, or the view of all pages in its place.

#include "Point.h"

namespace gui {

// The part of the window the strip or the view of all pages may use, in the
// window's units; the page numbers go below the boxes, inside it.
struct StripArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const StripArea&) const = default;
};

}  // namespace gui

namespace gui::tool_layout {

// The window's size as it opens, once it grew for the strip, and once it
// grew for the view of all pages.
inline constexpr Vantor::Point INITIAL_SIZE{500, 300};
inline constexpr Vantor::Point SIZE_WITH_STRIP{500, 400};
inline constexpr Vantor::Point SIZE_WITH_PAGE_GRID{500, 760};

// The buttons' column, and the column of the paths and of the line beside
// "Remove".
inline constexpr Vantor::Point INPUT_BUTTON_POSITION{30, 30};
inline constexpr Vantor::Point OUTPUT_BUTTON_POSITION{30, 80};
inline constexpr Vantor::Point REMOVE_BUTTON_POSITION{30, 180};
inline constexpr Vantor::Point REMOVAL_LINE_POSITION{180, 180};
// The page fields; their labels go just above them.
inline constexpr Vantor::Point FIRST_PAGE_FIELD_POSITION{30, 130};
inline constexpr Vantor::Point LAST_PAGE_FIELD_POSITION{180, 130};
// The chosen paths, beside their buttons to the window's right edge; a path
// longer than fits there at 20 pixels (30 characters, as the line beside
// "Remove") is shown shortened.
inline constexpr Vantor::Point INPUT_PATH_POSITION{180, 30};
inline constexpr Vantor::Point OUTPUT_PATH_POSITION{180, 80};
inline constexpr int PATH_WIDTH = 320;
inline constexpr int PATH_HEIGHT = 30;
// "All pages" right of the last page field, where nothing was; "Blank
// pages", "Clear marks" and what "Blank pages" does, in the view's place
// below the line beside "Remove", above the pages.
inline constexpr Vantor::Point ALL_PAGES_BUTTON_POSITION{330, 130};
inline constexpr Vantor::Point BLANK_PAGES_BUTTON_POSITION{30, 244};
inline constexpr Vantor::Point CLEAR_MARKS_BUTTON_POSITION{160, 244};
inline constexpr Vantor::Point BLANK_PAGES_STATUS_POSITION{290, 249};

// The strip: below the line beside "Remove" (two lines of it at most when
// it tells a range). The view of all pages: below "Blank pages".
inline constexpr int STRIP_TOP = 240;
inline constexpr int PAGE_GRID_TOP = 284;

// The room below `top`: from the buttons' left edge to as far from the
// right edge, and a little short of the bottom.
constexpr StripArea areaBelow(int top, Vantor::Point windowSize) {
    constexpr int left = 30;
    constexpr int bottomMargin = 10;
    return {left, top, windowSize.x - 2 * left, windowSize.y - top - bottomMargin};
}

// How many units high the line beside "Remove" may be: from its top to the
// strip's (whose pages' frames reach a little above its area).
constexpr int removalLineRoom() {
    constexpr int stripFrameMargin = 4;
    return STRIP_TOP - stripFrameMargin - REMOVAL_LINE_POSITION.y;
}

}  // namespace gui::tool_layout
