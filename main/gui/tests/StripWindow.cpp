/*
 * Drives the tool's window from inside a test and checks its strip against both the window's own
 * state and the pixels on screen. Input goes out through xdotool as real pointer and key events,
 * and the window can react to them only while frames run, so the input and waiting steps here come
 * down to frame(). A row check first waits for the layout and picture states to match, then
 * compares screen shots with the same slots.
 */
#include "gui/tests/StripWindow.h"

#include "preview/protocol/RenderProtocol.h"
#include "tests/support/Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace strip_window {

std::uint32_t rgbOf(previewtest::Rgb colour) {
    return strip_screen::rgb(colour.red, colour.green, colour.blue);
}

std::function<std::uint32_t(int)> colouredFrom(int offset) {
    return [offset](int page) { return rgbOf(previewtest::colourOfPage(page + offset)); };
}

preview::PreviewOptions toolAsWorker() {
    preview::PreviewOptions options;
    options.workerCommand = {PAGE_REMOVAL_RENDER_WORKER, preview::RENDER_WORKER_OPTION};
    return options;
}

std::string describe(const gui::StripLayout& layout) {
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

void StripWindow::frame() {
    window.prepareFrame();
    window.next_frame();
    ++framesShown;
}

void StripWindow::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

// The condition is tested before the clock, so one that already holds runs no frame, and one met
// by the last frame counts even if the limit passed meanwhile.
bool StripWindow::framesUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        frame();
    }
    return true;
}

bool StripWindow::rowIs(const std::string& expected, const std::vector<int>& emptyPages) const {
    if (describe(layout()) != expected) {
        return false;
    }
    for (const gui::StripSlot& slot : layout().slots) {
        const bool empty = std::find(emptyPages.begin(), emptyPages.end(), slot.page) != emptyPages.end();
        // A gap has no picture to ask for: its page stays 0. Any state other than the one
        // expected, such as a picture still on its way, makes the row not match yet.
        if (slot.kind != Kind::leftOut &&
            pictureOf(slot.page) != (empty ? gui::RemovalStrip::Picture::empty : gui::RemovalStrip::Picture::shown)) {
            return false;
        }
    }
    return true;
}

void StripWindow::expectRowOnScreen(const std::string& expected, const std::function<std::uint32_t(int)>& colourOf,
                                    const std::vector<int>& emptyPages) {
    ASSERT_TRUE(framesUntil([&] { return rowIs(expected, emptyPages); }))
        << "the row never became " << expected << "; it is " << describe(layout());
    std::ostringstream seen;
    const bool shown = framesUntil(
        [&] {
            const strip_screen::WindowShot now = shot();
            // Cleared for each shot, so that a failure reports only the last one.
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
                // The loop goes on after a mismatch, so the report covers every page of the row.
                all = all && (empty ? strip_screen::showsEmptyPage(now, slot)
                                    : strip_screen::showsPage(looked, slot, colourOf(slot.page)));
            }
            return all;
        },
        20s);
    EXPECT_TRUE(shown) << "the screen does not show the row " << expected << ":" << seen.str();
}

void StripWindow::replaceNumber(tool::ScreenPoint field, const std::string& number, tool::Keying keying) {
    typeNumber(field, number, keying);
    // The field is told by its position: anything but the start field is checked as the end page.
    const bool first = field.x == tool::START_PAGE_FIELD.x && field.y == tool::START_PAGE_FIELD.y;
    EXPECT_TRUE(framesUntil(
        [&] {
            // Compared as text, so a number typed with a leading zero, such as "05", would never
            // match.
            return std::to_string(first ? window.pageRange().startPage : window.pageRange().endPage) == number;
        },
        20s))
        << "the field did not take " << number;
}

void StripWindow::typeNumber(tool::ScreenPoint field, const std::string& number, tool::Keying keying) {
    desktop::run({"xdotool", "mousemove", std::to_string(field.x), std::to_string(field.y), "click", "1"});
    frames(5);
    // Four deletions from the end clear a number of up to four digits; of 12345 the 1 would stay
    // in front of the new digits.
    std::vector<std::string> keys = {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"};
    for (const char digit : number) {
        keys.emplace_back(1, digit);
    }
    // One command sends all the keys, with no frame run here between a press and its release.
    if (keying == tool::Keying::instant) {
        std::vector<std::string> command = {"xdotool", "key", "--delay", "0"};
        command.insert(command.end(), keys.begin(), keys.end());
        desktop::run(command);
        frames(3);
        return;
    }
    // Each key spans five frames, three down and two up: "12" makes seven keys with the deletions,
    // so 35 frames.
    for (const std::string& key : keys) {
        desktop::run({"xdotool", "keydown", key});
        frames(3);
        desktop::run({"xdotool", "keyup", key});
        frames(2);
    }
}

// Takes window coordinates, unlike the fields, which are given in screen ones: (80, 195) becomes
// (130, 245). No frame runs here, so the caller runs some before relying on the new position.
void StripWindow::movePointerTo(int windowX, int windowY) {
    desktop::run({"xdotool", "mousemove", std::to_string(WINDOW_CORNER.x + windowX),
                  std::to_string(WINDOW_CORNER.y + windowY)});
}

}  // namespace strip_window
