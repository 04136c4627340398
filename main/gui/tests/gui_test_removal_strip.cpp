// The strip below "Remove", with the tool's window opened in this process and
// the tool's own program rendering the pages: on documents whose pages are
// each filled with a colour of their own, the screen shows the removed pages'
// colours in order between the kept neighbours; it follows the fields (typed
// with held keys and as `xdotool key` sends them), the input and the window's
// size, and shows a page large under the pointer.
#include "gui/tests/StripWindow.h"
#include "tests/support/Desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using previewtest::colourOfPage;
using strip_screen::WindowShot;
using strip_window::describe;
using strip_window::rgbOf;
using Kind = gui::StripSlot::Kind;
namespace fs = std::filesystem;

// The document of the tests: 600 pages, page n filled with colourOfPage(n).
const fs::path& colourDocument() {
    static pdftest::ScratchDir folder;
    static const fs::path path = [] {
        const fs::path file = folder / "colours.pdf";
        previewtest::writeNumberedColourPdf(file, 600);
        return file;
    }();
    return path;
}

const auto pageColour = strip_window::colouredFrom(0);

class RemovalStripInWindow : public ::testing::Test, protected strip_window::StripWindow {};

TEST_F(RemovalStripInWindow, ShowsTheRemovedPagesInOrderBetweenTheKeptOnesAndFollowsTheFields) {
    // Without an input: no strip below the line (which says what to do
    // first), and the window keeps its size.
    frames(5);
    EXPECT_TRUE(layout().empty());
    EXPECT_TRUE(shot().blank(0, gui::DrubbWindow::stripAreaFor(gui::DrubbWindow::INITIAL_SIZE).top, 500, 60));
    EXPECT_EQ(window.height(), gui::DrubbWindow::INITIAL_SIZE.y);

    window.useInputFile(colourDocument());
    expectRowOnScreen("4k 5 6 7 8 9k", pageColour);
    // The window has grown downwards for it; nothing above moved.
    EXPECT_EQ(window.width(), gui::DrubbWindow::SIZE_WITH_STRIP.x);
    EXPECT_EQ(window.height(), gui::DrubbWindow::SIZE_WITH_STRIP.y);
    EXPECT_TRUE(tool::buttonColour(tool::REMOVE_BUTTON) == tool::BUTTON_IDLE ||
                tool::buttonColour(tool::REMOVE_BUTTON) == tool::BUTTON_HOVERED);
    // The strip may show before the removal has read the page count: the
    // sentence follows once it has.
    EXPECT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 600"; }))
        << window.removalPreviewText();

    replaceNumber(tool::END_PAGE_FIELD, "9", tool::Keying::held);
    expectRowOnScreen("4k 5 6 7 8 9 10k", pageColour);
    replaceNumber(tool::START_PAGE_FIELD, "8", tool::Keying::instant);
    expectRowOnScreen("7k 8 9 10k", pageColour);
    replaceNumber(tool::END_PAGE_FIELD, "600", tool::Keying::instant);
    replaceNumber(tool::START_PAGE_FIELD, "599", tool::Keying::held);
    expectRowOnScreen("598k 599 600", pageColour);

    // A range that removes nothing: no strip; the window stays as it grew.
    replaceNumber(tool::START_PAGE_FIELD, "700", tool::Keying::instant);
    ASSERT_TRUE(framesUntil([&] { return layout().empty(); }));
    frames(3);
    EXPECT_TRUE(shot().blank(0, 240, 500, 160));
    EXPECT_EQ(window.height(), gui::DrubbWindow::SIZE_WITH_STRIP.y);
}

TEST_F(RemovalStripInWindow, FiveHundredPagesShowTheFirstAndTheLastAroundTheNumberLeftOut) {
    window.useInputFile(colourDocument());
    replaceNumber(tool::END_PAGE_FIELD, "501", tool::Keying::instant);
    replaceNumber(tool::START_PAGE_FIELD, "2", tool::Keying::instant);
    expectRowOnScreen("1k 2 3 ...496 500 501 502k", pageColour);
    const gui::StripSlot& gap = layout().slots[3];
    ASSERT_EQ(gap.kind, Kind::leftOut);
    // "…" and "496 more" are written in the gap.
    EXPECT_GT(shot().inkIn(gap.left, gap.top, gap.width, gap.height), 40);
}

// Each page's number under its box, "kept" on the kept pages, and "…" and
// "496 more" in the gap are centred across their boxes, as measured, not
// guessed from how many letters they have.
TEST_F(RemovalStripInWindow, TheNumbersKeptAndTheGapsWordsAreCentredOnTheirBoxes) {
    window.useInputFile(colourDocument());
    replaceNumber(tool::END_PAGE_FIELD, "501", tool::Keying::instant);
    replaceNumber(tool::START_PAGE_FIELD, "2", tool::Keying::instant);
    expectRowOnScreen("1k 2 3 ...496 500 501 502k", pageColour);
    const WindowShot screen = shot();
    for (const gui::StripSlot& slot : layout().slots) {
        SCOPED_TRACE(slot.kind == Kind::leftOut ? std::string("the gap") : "page " + std::to_string(slot.page));
        const double centre = slot.left + slot.width / 2.0;
        const int middle = slot.top + slot.height / 2;
        if (slot.kind == Kind::leftOut) {
            EXPECT_NEAR(screen.inkMiddle(slot.left, middle - 30, slot.width, 31), centre, 1.5) << "\u2026";
            EXPECT_NEAR(screen.inkMiddle(slot.left, middle + 4, slot.width, 24), centre, 1.5) << "496 more";
            continue;
        }
        EXPECT_NEAR(screen.inkMiddle(slot.left, slot.top + slot.height + 4, slot.width, gui::strip::LABEL_HEIGHT - 4),
                    centre, 1.5)
            << "the number";
        if (slot.kind == Kind::kept) {
            EXPECT_NEAR(screen.inkMiddle(slot.left, middle - 15, slot.width, 30), centre, 1.5) << "kept";
        }
    }
}

TEST_F(RemovalStripInWindow, HoveringAThumbnailShowsItsPageAsLargeAsTheWindowAllowsUntilThePointerLeaves) {
    window.useInputFile(colourDocument());
    expectRowOnScreen("4k 5 6 7 8 9k", pageColour);
    // A point of the window far from the strip, where the large page shows.
    const int probeX = 250;
    const int probeY = 110;
    const std::uint32_t before = shot().at(probeX, probeY);

    for (const int page : {6, 9}) {
        SCOPED_TRACE(page);
        const gui::StripSlot* slot = nullptr;
        for (const gui::StripSlot& candidate : layout().slots) {
            slot = candidate.page == page && candidate.kind != Kind::leftOut ? &candidate : slot;
        }
        ASSERT_NE(slot, nullptr);
        movePointerTo(slot->left + slot->width / 2, slot->top + slot->height / 2);
        ASSERT_TRUE(framesUntil([&] {
            return window.removalStrip().enlargedPage() == page && window.removalStrip().enlargedPictureArrived();
        }, 30s));
        // The page fills the window's height, less a margin, in its colour
        // (a kept page unveiled), framed as in the row.
        const std::uint32_t colour = rgbOf(colourOfPage(page));
        EXPECT_TRUE(framesUntil([&] { return strip_screen::near(shot().at(probeX, probeY), colour); }, 10s))
            << strip_screen::hex(shot().at(probeX, probeY));
        const WindowShot large = shot();
        EXPECT_TRUE(strip_screen::near(large.at(probeX, 20), colour));
        EXPECT_TRUE(strip_screen::near(large.at(probeX, window.height() - 20), colour));
        const int pageLeft = (window.width() - (window.height() - 24) * 2 / 3) / 2;
        EXPECT_TRUE(strip_screen::near(large.at(pageLeft - 2, probeY),
                                       page == 9 ? strip_screen::KEPT_FRAME : strip_screen::REMOVED_FRAME))
            << strip_screen::hex(large.at(pageLeft - 2, probeY));
    }

    // Off the thumbnails, onto the buttons: the large page goes.
    movePointerTo(80, 45);
    ASSERT_TRUE(framesUntil([&] { return !window.removalStrip().enlargedPage(); }));
    EXPECT_TRUE(framesUntil([&] { return shot().at(probeX, probeY) == before; }, 10s));
    // Off the window altogether, from a thumbnail: it goes too.
    const gui::StripSlot& five = layout().slots[1];
    movePointerTo(five.left + 5, five.top + 5);
    ASSERT_TRUE(framesUntil([&] { return window.removalStrip().enlargedPage() == 5; }));
    desktop::run({"xdotool", "mousemove", "1200", "1000"});
    EXPECT_TRUE(framesUntil([&] { return !window.removalStrip().enlargedPage(); }));
}

// Resized by the user before the strip first shows, the window keeps the
// size they gave it, and the strip uses it: more pages across, larger ones.
TEST_F(RemovalStripInWindow, TheStripUsesTheRoomOfALargerWindow) {
    frames(3);
    const auto windows = desktop::visibleWindowsNamed("page removal");
    ASSERT_FALSE(windows.empty());
    desktop::run({"xdotool", "windowsize", windows.front(), "1000", "640"});
    ASSERT_TRUE(framesUntil([&] { return window.width() == 1000 && window.height() == 640; }, 10s));

    window.useInputFile(colourDocument());
    replaceNumber(tool::END_PAGE_FIELD, "501", tool::Keying::instant);
    replaceNumber(tool::START_PAGE_FIELD, "2", tool::Keying::instant);
    EXPECT_EQ(window.width(), 1000) << "the window keeps the size the user gave it";
    EXPECT_EQ(window.height(), 640);
    const gui::StripLayout larger = gui::layoutRemovalStrip(600, 2, 501, gui::DrubbWindow::stripAreaFor({1000, 640}));
    const gui::StripLayout grown =
        gui::layoutRemovalStrip(600, 2, 501, gui::DrubbWindow::stripAreaFor(gui::DrubbWindow::SIZE_WITH_STRIP));
    EXPECT_GT(larger.slots.size(), grown.slots.size()) << describe(larger);
    EXPECT_GT(larger.boxHeight, grown.boxHeight);
    expectRowOnScreen(describe(larger), pageColour);
}

TEST_F(RemovalStripInWindow, AnotherInputStartsAfresh) {
    window.useInputFile(colourDocument());
    expectRowOnScreen("4k 5 6 7 8 9k", pageColour);

    // The same pages in other colours: page n of this one looks like page
    // n + 100 of the first.
    pdftest::ScratchDir scratch;
    std::vector<previewtest::ColourPage> pages;
    for (int page = 1; page <= 20; ++page) {
        pages.push_back(previewtest::solidPage(colourOfPage(page + 100)));
    }
    previewtest::writeColourPdf(scratch / "other.pdf", pages);
    window.useInputFile(scratch / "other.pdf");
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 20"; }));
    expectRowOnScreen("4k 5 6 7 8 9k", strip_window::colouredFrom(100));
}

}  // namespace
