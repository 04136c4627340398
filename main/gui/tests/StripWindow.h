#pragma once

// The tool's window opened in the test's own process, run frame by frame as
// the tool's main loop runs it, with what the strip's tests do to it: type
// into its fields with real keys, move the real pointer, wait for the row
// they expect and read the screen back.

#include "gui/DrubbWindow.h"
#include "preview/RenderWorker.h"
#include "preview/tests/PreviewTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/StripScreen.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace strip_window {

using namespace std::chrono_literals;
using Kind = gui::StripSlot::Kind;

constexpr tool::ScreenPoint WINDOW_CORNER{50, 50};

inline std::uint32_t rgbOf(previewtest::Rgb colour) {
    return strip_screen::rgb(colour.red, colour.green, colour.blue);
}

// Page n of the colour documents is filled with colourOfPage(n + offset).
inline std::function<std::uint32_t(int)> colouredFrom(int offset) {
    return [offset](int page) { return rgbOf(previewtest::colourOfPage(page + offset)); };
}

// The previews rendered by the tool's render worker, as the tool has them.
inline preview::PreviewOptions toolAsWorker() {
    preview::PreviewOptions options;
    options.workerCommand = {PAGE_REMOVAL_RENDER_WORKER, preview::RENDER_WORKER_OPTION};
    return options;
}

// The row as text: "4k 5 6 7 8 9k" (k for kept, "...N" for a gap of N).
inline std::string describe(const gui::StripLayout& layout) {
    std::string row;
    for (const gui::StripSlot& slot : layout.slots) {
        row += row.empty() ? "" : " ";
        if (slot.kind == Kind::leftOut) {
            row += "..." + std::to_string(slot.pagesLeftOut);
        } else {
            row += std::to_string(slot.page) + (slot.kind == Kind::kept ? "k" : "");
        }
    }
    return row;
}

class StripWindow {
public:
    explicit StripWindow(preview::PreviewOptions options = toolAsWorker()) : window(std::move(options)) {}

    gui::DrubbWindow window;

    // One frame of the tool, as its main loop runs it.
    void frame() {
        window.prepareFrame();
        window.next_frame();
        ++framesShown;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Runs frames until `done`; false when `limit` passed first.
    bool framesUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            frame();
        }
        return true;
    }

    const gui::StripLayout& layout() const { return window.removalStrip().shownLayout(); }
    gui::RemovalStrip::Picture pictureOf(int page) const { return window.removalStrip().pictureOf(page); }
    strip_screen::WindowShot shot() const {
        return strip_screen::WindowShot(WINDOW_CORNER, window.width(), window.height());
    }

    // The row is `expected`, and every page of it has its picture, or has
    // none for good when it is one of `emptyPages`.
    bool rowIs(const std::string& expected, const std::vector<int>& emptyPages = {}) const {
        if (describe(layout()) != expected) {
            return false;
        }
        for (const gui::StripSlot& slot : layout().slots) {
            const bool empty = std::find(emptyPages.begin(), emptyPages.end(), slot.page) != emptyPages.end();
            if (slot.kind != Kind::leftOut &&
                pictureOf(slot.page) != (empty ? gui::RemovalStrip::Picture::empty : gui::RemovalStrip::Picture::shown)) {
                return false;
            }
        }
        return true;
    }

    // Frames until the row is `expected` with its pictures in; then until
    // the screen shows each page in colourOf(page), framed as removed or
    // kept, with its number, and each of `emptyPages` as an empty page.
    void expectRowOnScreen(const std::string& expected, const std::function<std::uint32_t(int)>& colourOf,
                           const std::vector<int>& emptyPages = {}) {
        ASSERT_TRUE(framesUntil([&] { return rowIs(expected, emptyPages); }))
            << "the row never became " << expected << "; it is " << describe(layout());
        std::ostringstream seen;
        const bool shown = framesUntil(
            [&] {
                const strip_screen::WindowShot now = shot();
                seen.str("");
                bool all = true;
                for (const gui::StripSlot& slot : layout().slots) {
                    if (slot.kind == Kind::leftOut) {
                        continue;
                    }
                    const bool empty =
                        std::find(emptyPages.begin(), emptyPages.end(), slot.page) != emptyPages.end();
                    const auto looked = strip_screen::look(now, slot);
                    seen << "\n  page " << slot.page << ": " << looked;
                    all = all && (empty ? strip_screen::showsEmptyPage(now, slot)
                                        : strip_screen::showsPage(looked, slot, colourOf(slot.page)));
                }
                return all;
            },
            20s);
        EXPECT_TRUE(shown) << "the screen does not show the row " << expected << ":" << seen.str();
    }

    // Clicks into a page field and replaces its number: the old one deleted,
    // the new one typed, with keys held across frames as people type, or as
    // `xdotool key` sends them, every press and release back to back. Runs
    // frames until the window has taken the whole number.
    void replaceNumber(tool::ScreenPoint field, const std::string& number, tool::Keying keying) {
        typeNumber(field, number, keying);
        const bool first = field.x == tool::START_PAGE_FIELD.x && field.y == tool::START_PAGE_FIELD.y;
        EXPECT_TRUE(framesUntil(
            [&] {
                return std::to_string(first ? window.pageRange().startPage : window.pageRange().endPage) == number;
            },
            20s))
            << "the field did not take " << number;
    }

private:
    void typeNumber(tool::ScreenPoint field, const std::string& number, tool::Keying keying) {
        desktop::run({"xdotool", "mousemove", std::to_string(field.x), std::to_string(field.y), "click", "1"});
        frames(5);
        std::vector<std::string> keys = {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"};
        for (const char digit : number) {
            keys.emplace_back(1, digit);
        }
        if (keying == tool::Keying::instant) {
            std::vector<std::string> command = {"xdotool", "key", "--delay", "0"};
            command.insert(command.end(), keys.begin(), keys.end());
            desktop::run(command);
            frames(3);
            return;
        }
        for (const std::string& key : keys) {
            desktop::run({"xdotool", "keydown", key});
            frames(3);
            desktop::run({"xdotool", "keyup", key});
            frames(2);
        }
    }

public:
    void movePointerTo(int windowX, int windowY) {
        desktop::run({"xdotool", "mousemove", std::to_string(WINDOW_CORNER.x + windowX),
                      std::to_string(WINDOW_CORNER.y + windowY)});
    }

    // Frames run so far.
    long framesShown = 0;
};

}  // namespace strip_window
