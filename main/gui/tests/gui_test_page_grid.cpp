// The view of all pages, with the tool's window opened in this process and
// the tool's own program rendering the pages of documents whose pages are
// each filled with a colour of their own: clicks, Shift+click and keys (held,
// and as `xdotool key` sends them) mark pages, the marks are read back from
// the screen, the line names them and "Remove" removes exactly them; "Blank
// pages" marks the blank ones; a long document asks only for the pages near
// the view while the frames go on.
#include "gui/tests/StripWindow.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/LabelledBlankPages.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using previewtest::colourOfPage;
using strip_screen::WindowShot;
namespace fs = std::filesystem;

constexpr tool::ScreenPoint ALL_PAGES_BUTTON{50 + 400, 50 + 145};
constexpr tool::ScreenPoint BLANK_PAGES_BUTTON{50 + 90, 50 + 259};
constexpr tool::ScreenPoint CLEAR_MARKS_BUTTON{50 + 220, 50 + 259};

// The pages of a colour document written by writeColourPdf, by the colour
// each is filled with: n for colourOfPage(n) (1..limit), 0 for a page of
// another content.
std::vector<int> pagesByColour(const fs::path& file, int limit) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(file.string().c_str());
    std::vector<int> found;
    for (auto& page : document.getAllPages()) {
        std::string content;
        for (auto& stream : QPDFPageObjectHelper(page).getPageContents()) {
            auto buffer = stream.getStreamData(qpdf_dl_generalized);
            content.append(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        }
        int number = 0;
        for (int candidate = 1; candidate <= limit && number == 0; ++candidate) {
            number = content == previewtest::fillContent(colourOfPage(candidate), 200, 300) ? candidate : 0;
        }
        found.push_back(number);
    }
    return found;
}

// The tool's window and what the tests do to its view of all pages.
class PageGridDriver : protected strip_window::StripWindow {
protected:
    explicit PageGridDriver(preview::PreviewOptions options = strip_window::toolAsWorker())
        : StripWindow(std::move(options)) {}

    const gui::PageGrid& grid() const { return window.pageGrid(); }

    // The marks as a page list ("1,5-8").
    std::string marks() const { return window.form().shownMarks().pageListText(); }

    void key(const std::string& name, tool::Keying keying) {
        if (keying == tool::Keying::instant) {
            desktop::run({"xdotool", "key", "--delay", "0", name});
            frames(3);
            return;
        }
        desktop::run({"xdotool", "keydown", name});
        frames(3);
        desktop::run({"xdotool", "keyup", name});
        frames(2);
    }

    // A real click on a page of the view, Shift held or not.
    void clickPage(int page, bool shift = false) {
        const gui::StripSlot box = grid().layout().boxOf(page);
        movePointerTo(box.left + box.width / 2, box.top + box.height / 2);
        frames(2);
        if (shift) {
            desktop::run({"xdotool", "keydown", "shift"});
            frames(2);
        }
        desktop::run({"xdotool", "click", "1"});
        frames(3);
        if (shift) {
            desktop::run({"xdotool", "keyup", "shift"});
            frames(2);
        }
    }

    // Frames until every page shown has its picture (none for good for
    // `emptyPages`) and the screen shows each in its colour (white for an
    // empty one), framed as marked (the strip's removed frame) or not (the
    // thin grey one), with its number.
    void expectPagesOnScreen(const std::function<std::uint32_t(int)>& colourOf, const std::set<int>& emptyPages = {}) {
        const gui::PageGridLayout& layout = grid().layout();
        ASSERT_TRUE(framesUntil([&] {
            for (int page = grid().layout().firstShownPage(); page <= grid().layout().lastShownPage(); ++page) {
                if (grid().pictureOf(page) != (emptyPages.count(page) != 0 ? gui::PageGrid::Picture::empty
                                                                             : gui::PageGrid::Picture::shown)) {
                    return false;
                }
            }
            return grid().layout().lastShownPage() >= grid().layout().firstShownPage();
        })) << "the pictures of the view never all came";
        std::ostringstream seen;
        const bool shown = framesUntil(
            [&] {
                const WindowShot now = shot();
                seen.str("");
                bool all = true;
                for (int page = layout.firstShownPage(); page <= layout.lastShownPage(); ++page) {
                    const gui::StripSlot box = layout.boxOf(page);
                    // An empty page fills its box; a picture keeps the page's shape.
                    const strip_screen::SlotSeen looked = emptyPages.count(page) != 0
                                                              ? strip_screen::look(now, box, box.width, box.height)
                                                              : strip_screen::look(now, box);
                    const bool marked = window.form().shownMarks().contains(page);
                    seen << "\n  page " << page << (marked ? " (marked): " : ": ") << looked;
                    const std::uint32_t colour = emptyPages.count(page) != 0 ? 0xFFFFFF : colourOf(page);
                    all = all && strip_screen::near(looked.picture, colour) &&
                          strip_screen::near(looked.frame, marked ? strip_screen::REMOVED_FRAME
                                                                  : strip_screen::KEPT_FRAME) &&
                          looked.numberInk > 5;
                }
                return all;
            },
            20s);
        EXPECT_TRUE(shown) << "the screen does not show the marks " << marks() << ":" << seen.str();
    }

    // Presses "Clear marks" with a real click; true once no page is marked.
    bool clearMarksWithAClick() {
        desktop::run(
            {"xdotool", "mousemove", std::to_string(CLEAR_MARKS_BUTTON.x), std::to_string(CLEAR_MARKS_BUTTON.y)});
        frames(3);
        desktop::run({"xdotool", "click", "1"});
        return framesUntil([&] { return window.form().marksInForce() && window.form().shownMarks().empty(); }, 10s);
    }

    // Presses "Blank pages" with a real click, and runs frames while the
    // search works. True once it has ended.
    bool findBlankPagesWithAClick() {
        desktop::run(
            {"xdotool", "mousemove", std::to_string(BLANK_PAGES_BUTTON.x), std::to_string(BLANK_PAGES_BUTTON.y)});
        frames(3);
        desktop::run({"xdotool", "click", "1"});
        return framesUntil([&] { return window.findingBlankPages(); }, 10s) &&
               framesUntil([&] { return !window.findingBlankPages(); }, 120s);
    }

    // Presses "Remove" with a real click while frames run, until its
    // "Done!" box was shown and answered. True once it was.
    bool removeWithAClick() {
        const desktop::MessageBoxAnswerer answerer("Information");
        movePointerTo(80, 195);
        frames(3);
        desktop::run({"xdotool", "click", "1"});
        return framesUntil([&] { return answerer.answered() > 0; }, 120s);
    }

    pdftest::ScratchDir scratch;
};

class PageGridInWindow : public ::testing::Test, protected PageGridDriver {};

TEST_F(PageGridInWindow, ClicksShiftClicksAndKeysMarkPagesAndRemoveTakesExactlyThem) {
    const fs::path input = scratch / "sixty.pdf";
    const fs::path output = scratch / "out.pdf";
    previewtest::writeNumberedColourPdf(input, 60);
    window.useInputFile(input);
    window.useOutputFile(output);
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 60"; }));

    // Ctrl+G opens the view on the fields' range, as `xdotool key` sends it.
    desktop::run({"xdotool", "mousemove", "1200", "1000"});
    desktop::run({"xdotool", "key", "ctrl+g"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));
    EXPECT_EQ(window.height(), gui::DrubbWindow::SIZE_WITH_PAGE_GRID.y);
    EXPECT_EQ(marks(), "5-8");
    const auto colour = strip_window::colouredFrom(0);
    expectPagesOnScreen(colour);
    // Each number centred under its page, as measured: below the widest
    // frame, within the page's columns.
    const WindowShot numbers = shot();
    for (int page = grid().layout().firstShownPage(); page <= grid().layout().lastShownPage(); ++page) {
        const gui::StripSlot box = grid().layout().boxOf(page);
        EXPECT_NEAR(numbers.inkMiddle(box.left, box.top + box.height + 5, box.width, gui::page_grid::LABEL_HEIGHT - 3),
                    box.left + box.width / 2.0, 1.5)
            << "the number of page " << page;
    }

    // A click marks, a second one unmarks; Shift+click marks from the page
    // clicked last.
    clickPage(1);
    clickPage(6);
    EXPECT_EQ(marks(), "1,5,7-8");
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 1, 5 and 7\u20138 of 60");
    clickPage(10);
    clickPage(12, true);
    EXPECT_EQ(marks(), "1,5,7-8,10-12");

    // The keys: the first shows the focus ring and moves it on from the
    // page clicked last, as the next ones do; Space marks or unmarks;
    // Shift+arrow marks along.
    const int columns = grid().layout().columns;
    EXPECT_FALSE(grid().focusShown());
    key("Right", tool::Keying::held);
    EXPECT_TRUE(grid().focusShown());
    EXPECT_EQ(grid().focusedPage(), 13);
    key("space", tool::Keying::instant);
    EXPECT_EQ(marks(), "1,5,7-8,10-13");
    key("Down", tool::Keying::instant);
    key("space", tool::Keying::held);
    const int below = 13 + columns;
    EXPECT_EQ(grid().focusedPage(), below);
    key("shift+Right", tool::Keying::instant);
    EXPECT_EQ(marks(), "1,5,7-8,10-13," + std::to_string(below) + "-" + std::to_string(below + 1));
    key("Left", tool::Keying::held);
    key("space", tool::Keying::instant);
    EXPECT_EQ(marks(), "1,5,7-8,10-13," + std::to_string(below + 1));
    expectPagesOnScreen(colour);
    EXPECT_EQ(window.removalPreviewText(),
              "Removes pages 1, 5, 7\u20138, 10\u201313 and " + std::to_string(below + 1) + " of 60");

    // "Remove" removes exactly the marked pages.
    std::set<int> removed = {1, 5, 7, 8, 10, 11, 12, 13, below + 1};
    ASSERT_TRUE(removeWithAClick());
    std::vector<int> expected;
    for (int page = 1; page <= 60; ++page) {
        if (removed.count(page) == 0) {
            expected.push_back(page);
        }
    }
    EXPECT_EQ(pagesByColour(output, 60), expected);

    // Typing into a field marks its range again; Escape closes the view, and
    // the strip shows that range as before.
    replaceNumber(tool::END_PAGE_FIELD, "9", tool::Keying::instant);
    EXPECT_EQ(marks(), "5-9");
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 5\u20139 of 60");
    // A range further down is scrolled to as it is typed.
    EXPECT_LT(grid().layout().lastShownPage(), 50);
    replaceNumber(tool::END_PAGE_FIELD, "52", tool::Keying::held);
    replaceNumber(tool::START_PAGE_FIELD, "50", tool::Keying::instant);
    EXPECT_EQ(marks(), "50-52");
    EXPECT_TRUE(framesUntil([&] { return grid().layout().firstShownPage() <= 50 &&
                                         50 <= grid().layout().lastShownPage(); }, 10s))
        << "the view shows pages " << grid().layout().firstShownPage() << " to " << grid().layout().lastShownPage();
    expectPagesOnScreen(colour);
    replaceNumber(tool::START_PAGE_FIELD, "5", tool::Keying::instant);
    replaceNumber(tool::END_PAGE_FIELD, "9", tool::Keying::instant);
    EXPECT_EQ(marks(), "5-9");
    movePointerTo(250, 500);
    frames(2);
    desktop::run({"xdotool", "click", "1"});  // on no page: the field lets go of the keys
    frames(3);
    key("Escape", tool::Keying::instant);
    ASSERT_TRUE(framesUntil([&] { return !grid().isOpen(); }, 10s));
    expectRowOnScreen("4k 5 6 7 8 9 10k", colour);
}

TEST_F(PageGridInWindow, UnmarkingEveryPageDisablesRemoveAndSaysSo) {
    const fs::path input = scratch / "ten.pdf";
    previewtest::writeNumberedColourPdf(input, 10);
    window.useInputFile(input);
    window.setPageRange(3, 3);
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes page 3 of 10"; }));
    // "All pages", clicked.
    desktop::run({"xdotool", "mousemove", std::to_string(ALL_PAGES_BUTTON.x), std::to_string(ALL_PAGES_BUTTON.y)});
    frames(3);
    desktop::run({"xdotool", "click", "1"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));
    expectPagesOnScreen(strip_window::colouredFrom(0));
    clickPage(3);
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(window.removalPreviewText(), "No page is marked: nothing will be removed");
    frames(3);
    EXPECT_TRUE(tool::buttonColour(tool::REMOVE_BUTTON) != tool::BUTTON_IDLE &&
                tool::buttonColour(tool::REMOVE_BUTTON) != tool::BUTTON_HOVERED)
        << "\"Remove\" still looks enabled";
    // The same button closes the view.
    desktop::run({"xdotool", "mousemove", std::to_string(ALL_PAGES_BUTTON.x), std::to_string(ALL_PAGES_BUTTON.y)});
    frames(3);
    desktop::run({"xdotool", "click", "1"});
    EXPECT_TRUE(framesUntil([&] { return !grid().isOpen(); }, 20s));
}

TEST_F(PageGridInWindow, BlankPagesAreMarkedForReviewAndRemoveLeavesTheContentPages) {
    // Ten pages: 3 and 7 draw nothing, 9 is filled with white; the others
    // have their colour.
    std::vector<previewtest::ColourPage> pages;
    const std::set<int> blank = {3, 7, 9};
    for (int page = 1; page <= 10; ++page) {
        previewtest::ColourPage spec = previewtest::solidPage(colourOfPage(page));
        if (page == 3 || page == 7) {
            spec.content.clear();
        } else if (page == 9) {
            spec = previewtest::solidPage({255, 255, 255});
        }
        pages.push_back(spec);
    }
    const fs::path input = scratch / "with blanks.pdf";
    const fs::path output = scratch / "content.pdf";
    previewtest::writeColourPdf(input, pages);
    window.useInputFile(input);
    window.useOutputFile(output);
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 10"; }));
    desktop::run({"xdotool", "key", "ctrl+g"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));

    // Added to the marks: to the fields' range, or, cleared first, alone.
    ASSERT_TRUE(findBlankPagesWithAClick());
    EXPECT_EQ(marks(), "3,5-9");
    ASSERT_TRUE(clearMarksWithAClick());
    EXPECT_EQ(window.removalPreviewText(), "No page is marked: nothing will be removed");
    ASSERT_TRUE(findBlankPagesWithAClick());
    EXPECT_EQ(marks(), "3,7,9");
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 3, 7 and 9 of 10");
    const auto colour = [&](int page) {
        return page == 3 || page == 7 || page == 9 ? strip_screen::rgb(255, 255, 255)
                                                   : strip_window::rgbOf(colourOfPage(page));
    };
    expectPagesOnScreen(colour);

    ASSERT_TRUE(removeWithAClick());
    EXPECT_EQ(pagesByColour(output, 10), (std::vector<int>{1, 2, 4, 5, 6, 8, 10}));
}

// The labelled set the command line's tests use (scans with grain, dust,
// show-through, coloured paper; a faint note, a signature, one word, a page
// number): "Blank pages" marks exactly the blank ones, and "Remove" leaves
// exactly the pages with content, in order.
// Ctrl+Z takes back each change of the marks, by hand or by "Blank pages",
// and Ctrl+Shift+Z or Ctrl+Y brings it back, held as people type or as
// `xdotool key` sends them; the screen shows exactly the marks of each step,
// the line says what was undone, and "Remove" takes what is shown.
TEST_F(PageGridInWindow, UndoAndRedoBringBackExactlyTheMarksBeforeAndRemoveTakesThem) {
    std::vector<previewtest::ColourPage> pages;
    for (int page = 1; page <= 10; ++page) {
        pages.push_back(page == 10 ? previewtest::solidPage({255, 255, 255})
                                   : previewtest::solidPage(colourOfPage(page)));
    }
    const fs::path input = scratch / "ten.pdf";
    const fs::path output = scratch / "out.pdf";
    previewtest::writeColourPdf(input, pages);
    window.useInputFile(input);
    window.useOutputFile(output);
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 10"; }));
    desktop::run({"xdotool", "mousemove", "1200", "1000"});
    desktop::run({"xdotool", "key", "ctrl+g"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));

    clickPage(1);
    clickPage(2, true);
    key("Right", tool::Keying::instant);
    key("space", tool::Keying::held);
    EXPECT_EQ(marks(), "1-3,5-8");
    ASSERT_TRUE(findBlankPagesWithAClick());
    EXPECT_EQ(marks(), "1-3,5-8,10");
    const std::vector<std::string> steps = {"1-3,5-8,10", "1-3,5-8", "1-2,5-8", "1,5-8", "5-8"};
    const auto colour = [&](int page) {
        return page == 10 ? strip_screen::rgb(255, 255, 255) : strip_window::rgbOf(colourOfPage(page));
    };

    for (std::size_t step = 1; step < steps.size(); ++step) {
        key("ctrl+z", step % 2 == 0 ? tool::Keying::held : tool::Keying::instant);
        EXPECT_EQ(marks(), steps[step]) << "after " << step << " undo";
        expectPagesOnScreen(colour);
    }
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 5\u20138 of 10\nUndone: pages marked by hand");
    key("ctrl+z", tool::Keying::instant);
    EXPECT_EQ(marks(), "5-8") << "nothing more to undo";

    key("ctrl+shift+z", tool::Keying::instant);
    EXPECT_EQ(marks(), steps[3]);
    key("ctrl+y", tool::Keying::held);
    EXPECT_EQ(marks(), steps[2]);
    key("ctrl+y", tool::Keying::instant);
    key("ctrl+shift+z", tool::Keying::held);
    EXPECT_EQ(marks(), steps[0]);
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 1\u20133, 5\u20138 and 10 of 10\nRedone: the blank pages found");
    key("ctrl+z", tool::Keying::instant);
    expectPagesOnScreen(colour);

    // What the screen shows is what goes.
    ASSERT_TRUE(removeWithAClick());
    EXPECT_EQ(pagesByColour(output, 10), (std::vector<int>{4, 9, 0})) << "0: the white page 10";
}

TEST_F(PageGridInWindow, BlankPagesOfTheLabelledSetAreMarkedExactly) {
    const std::vector<labelled_blank_pages::LabelledPage> pages = labelled_blank_pages::labelledPages();
    const fs::path input = scratch / "labelled.pdf";
    const fs::path output = scratch / "kept.pdf";
    labelled_blank_pages::writeLabelledSet(input, pages);
    window.useInputFile(input);
    window.useOutputFile(output);
    ASSERT_TRUE(framesUntil([&] { return !window.readingPageCount(); }, 60s));
    desktop::run({"xdotool", "key", "ctrl+g"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));

    ASSERT_TRUE(clearMarksWithAClick());
    ASSERT_TRUE(findBlankPagesWithAClick());
    EXPECT_EQ(marks(), labelled_blank_pages::expectedList(pages));

    ASSERT_TRUE(removeWithAClick());
    std::vector<std::string> withContent;
    for (const auto& page : pages) {
        if (!page.blank) {
            withContent.push_back(page.name);
        }
    }
    EXPECT_EQ(labelled_blank_pages::caseNames(output), withContent);
}

// The view over a worker that renders nothing while the test holds its
// pictures back (while a file exists): the test then knows that the view
// is still waiting for its pictures, however fast or slow the machine.
struct HeldPictures {
    pdftest::ScratchDir folder;
    const fs::path holdFile = folder / "hold";

    void holdPictures() const { std::ofstream(holdFile) << "held"; }
    void releasePictures() const { fs::remove(holdFile); }

    preview::PreviewOptions workerHeldBy() const {
        preview::PreviewOptions options = previewtest::testOptions({"--hold-while", holdFile.string()});
        // A page held back is not a worker that hangs.
        options.timeLimits.page = 600s;
        return options;
    }
};

class PageGridWithHeldPictures : public ::testing::Test, protected HeldPictures, protected PageGridDriver {
protected:
    PageGridWithHeldPictures() : PageGridDriver(workerHeldBy()) {}
};

TEST_F(PageGridWithHeldPictures, ALongDocumentAsksOnlyForThePagesNearTheViewWhileTheFramesGoOn) {
    const fs::path input = scratch / "long.pdf";
    previewtest::writeNumberedColourPdf(input, 2000);
    window.useInputFile(input);
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 2000"; }, 120s));
    holdPictures();
    desktop::run({"xdotool", "key", "ctrl+g"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));

    // With the pictures held back (the view just moved), frames go on while
    // the view waits for them, and it asks only for the pages near it; once
    // they come, every page shown has its picture, within the memory bound.
    const auto expectFramesGoOnAndFewPagesAsked = [&](const char* where) {
        SCOPED_TRACE(where);
        const gui::PageGridLayout& layout = grid().layout();
        const auto waiting = [&] {
            for (int page = layout.firstShownPage(); page <= layout.lastShownPage(); ++page) {
                if (grid().pictureOf(page) != gui::PageGrid::Picture::shown) {
                    return true;
                }
            }
            return false;
        };
        const long before = framesShown;
        ASSERT_TRUE(framesUntil([&] { return framesShown - before >= 10; }, 60s));
        EXPECT_TRUE(waiting()) << "the view shows its pages while their pictures are held back";
        const int shownPages = layout.columns * layout.visibleRows;
        EXPECT_LE(grid().lastWantedPage() - grid().firstWantedPage() + 1, shownPages + 3 * layout.columns);
        EXPECT_GE(grid().firstWantedPage(), layout.firstShownPage() - layout.columns);
        EXPECT_LE(grid().lastWantedPage(), layout.lastShownPage() + 2 * layout.columns);

        releasePictures();
        ASSERT_TRUE(framesUntil([&] { return layout.lastShownPage() >= layout.firstShownPage() && !waiting(); }))
            << "the pictures of the view never all came";
        EXPECT_LE(window.removalStrip().previewService().peakHeldBytes(), preview::PreviewOptions().memoryLimit);
    };
    expectFramesGoOnAndFewPagesAsked("at the top");
    expectPagesOnScreen(strip_window::colouredFrom(0));

    // End goes to the last page; the wheel scrolls back a few rows.
    holdPictures();
    key("End", tool::Keying::instant);
    key("End", tool::Keying::instant);
    ASSERT_TRUE(framesUntil([&] { return grid().focusedPage() == 2000; }, 10s));
    EXPECT_EQ(grid().layout().lastShownPage(), 2000);
    expectFramesGoOnAndFewPagesAsked("at the end");
    const gui::StripSlot box = grid().layout().boxOf(grid().layout().firstShownPage());
    movePointerTo(box.left + 5, box.top + 5);
    frames(2);
    // Three rows back: two of them beyond the row behind the view that it
    // had asked for.
    const int firstBefore = grid().layout().firstShownPage();
    holdPictures();
    desktop::run({"xdotool", "click", "--repeat", "3", "--delay", "30", "4"});
    ASSERT_TRUE(framesUntil(
        [&] { return grid().layout().firstShownPage() == firstBefore - 3 * grid().layout().columns; }, 10s));
    expectFramesGoOnAndFewPagesAsked("scrolled back");
}

// A worker that crashes on page 3, or hangs there (given up after a few
// seconds): page 3 shows as an empty page in its frame, the others have
// their pictures, and the view goes on taking marks.
class PageGridWithAFailingWorker : public ::testing::TestWithParam<const char*>, protected PageGridDriver {
protected:
    PageGridWithAFailingWorker() : PageGridDriver(failingWorker(GetParam())) {}

    static preview::PreviewOptions failingWorker(const std::string& option) {
        preview::PreviewOptions options = previewtest::testOptions({option, "3"});
        options.timeLimits.page = 5s;
        return options;
    }
};

TEST_P(PageGridWithAFailingWorker, LeavesThePageEmptyAndTheViewWorking) {
    const fs::path input = scratch / "twelve.pdf";
    previewtest::writeNumberedColourPdf(input, 12);
    window.useInputFile(input);
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() == "Removes pages 5\u20138 of 12"; }));
    desktop::run({"xdotool", "key", "ctrl+g"});
    ASSERT_TRUE(framesUntil([&] { return grid().isOpen(); }, 20s));
    expectPagesOnScreen(strip_window::colouredFrom(0), {3});
    clickPage(3);
    clickPage(5);
    EXPECT_EQ(marks(), "3,6-8");
    expectPagesOnScreen(strip_window::colouredFrom(0), {3});
}

INSTANTIATE_TEST_SUITE_P(CrashOrHang, PageGridWithAFailingWorker, ::testing::Values("--crash-on", "--hang-on"));

}  // namespace
