#pragma once

// The real page-removal program's window on the test's X screen: where its
// controls are, and their pixels read back from the screen.

#include <cstdint>
#include <vector>

// Xlib's connection to a display, declared as Xlib declares it: the rest of
// Xlib stays in the sources that talk to the X server.
typedef struct _XDisplay Display;

namespace tool {

// Screen positions of the tool's controls: the window sits at (50, 50) and
// every control is 100 x 30 at its own position in the window.
struct ScreenPoint {
    int x;
    int y;
};
constexpr ScreenPoint centreOfControlAt(int windowX, int windowY) {
    return {50 + windowX + 50, 50 + windowY + 15};
}
constexpr ScreenPoint INPUT_FILE_BUTTON = centreOfControlAt(30, 30);
constexpr ScreenPoint OUTPUT_FILE_BUTTON = centreOfControlAt(30, 80);
constexpr ScreenPoint REMOVE_BUTTON = centreOfControlAt(30, 180);
constexpr ScreenPoint START_PAGE_FIELD = centreOfControlAt(30, 130);
constexpr ScreenPoint END_PAGE_FIELD = centreOfControlAt(180, 130);

// A point of a button clear of its label, to read the button's colour at.
constexpr ScreenPoint colourPointOf(ScreenPoint button) {
    return {button.x - 40, button.y - 8};
}

// The colours of a button: idle, with the pointer over it, held down.
constexpr std::uint32_t BUTTON_IDLE = 0x323232;
constexpr std::uint32_t BUTTON_HOVERED = 0x282828;
constexpr std::uint32_t BUTTON_HELD = 0x232323;

// A connection to the test's X display, closed when the object goes.
class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return display; }

private:
    Display* display;
};

// The pixels of a screen rectangle, row by row, each 0xRRGGBB.
std::vector<std::uint32_t> screenRegion(int left, int top, int width, int height);

// The colour of a button, 0xRRGGBB, read at colourPointOf(button); 0 when
// the screen cannot be read.
std::uint32_t buttonColour(ScreenPoint button);

// A button shows itself disabled (as all are while a removal works): drawn,
// but neither idle, hovered nor held.
bool looksDisabled(ScreenPoint button);

bool looksEnabled(ScreenPoint button);

// How many pixels of a screen rectangle are dark (text, not background).
int darkPixelsIn(int left, int top, int width, int height);

// The dark pixels of the row where the tool shows a chosen path (or the
// line beside "Remove"): right of its button, to the window's right edge.
int darkPixelsOfPathRow(int windowY);
constexpr int INPUT_PATH_ROW = 30;
constexpr int OUTPUT_PATH_ROW = 80;
// The line beside "Remove" that tells what it will do.
constexpr int REMOVAL_PREVIEW_ROW = 180;

// The pixels of a field of the tool, where its text and cursor show.
std::vector<std::uint32_t> fieldPixels(ScreenPoint field);

}  // namespace tool
