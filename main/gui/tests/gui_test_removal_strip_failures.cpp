// What the strip does when rendering goes wrong, and that "Remove" goes on
// working all the same: a renderer that crashes or hangs on a page (the
// previews' test worker, made to), a page so heavy that it renders for
// seconds, a page the renderer cannot make a picture of, an encrypted input
// after its password and a damaged input. The window is the tool's, in this
// process, or the real tool, driven through its dialogs.
#include "engine/PageCount.h"
#include "gui/tests/StripWindow.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolProcess.h"

#include <gtest/gtest.h>
#include <qpdf/Constants.h>
#include <qpdf/QPDFWriter.hh>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using previewtest::colourOfPage;
using strip_window::StripWindow;
namespace fs = std::filesystem;

const auto pageColour = strip_window::colouredFrom(0);

int pageCountOf(const fs::path& file, const char* password = nullptr) {
    const engine::PageCountReading reading = engine::readPageCount(file.string(), password);
    return reading.outcome == engine::PageCountReading::Outcome::counted ? reading.pageCount : -1;
}

// The previews' test worker, made to crash or hang on a page. A hung page
// is given up after `pageLimit`.
preview::PreviewOptions testWorker(std::vector<std::string> arguments, std::chrono::seconds pageLimit = 5s) {
    preview::PreviewOptions options = previewtest::testOptions(std::move(arguments));
    options.timeLimits.page = pageLimit;
    return options;
}

// Presses "Remove" with a real click while frames run, until its "Done!"
// box was shown and answered. True once it was.
bool removeWithAClick(StripWindow& tool) {
    const desktop::MessageBoxAnswerer answerer("Information");
    tool.movePointerTo(80, 195);
    tool.frames(3);
    desktop::run({"xdotool", "click", "1"});
    return tool.framesUntil([&] { return answerer.answered() > 0; }, 90s);
}

// After a worker crashed or hung on page 6: the page shows empty in its
// frame, every other page was rendered by the workers that came after, what
// the user types is taken, and "Remove" removes as ever.
void expectTheWindowToGoOnAfterTheWorkerFailed(StripWindow& tool, const fs::path& document, const fs::path& output) {
    tool.expectRowOnScreen("4k 5 6 7 8 9k", pageColour, {6});
    EXPECT_EQ(tool.window.removalPreviewText(), "Removes pages 5\u20138 of 20");

    tool.replaceNumber(tool::END_PAGE_FIELD, "9", tool::Keying::held);
    tool.expectRowOnScreen("4k 5 6 7 8 9 10k", pageColour, {6});
    EXPECT_EQ(tool.window.removalPreviewText(), "Removes pages 5\u20139 of 20");

    tool.window.useOutputFile(output);
    ASSERT_TRUE(removeWithAClick(tool));
    EXPECT_EQ(pageCountOf(output), 15);
    EXPECT_EQ(pageCountOf(document), 20);
}

TEST(RemovalStripFailures, ARendererThatCrashesLeavesTheWindowWorkingAndTheNextPagesRendered) {
    pdftest::ScratchDir scratch;
    previewtest::writeNumberedColourPdf(scratch / "twenty.pdf", 20);
    StripWindow tool(testWorker({"--crash-on", "6"}));
    tool.window.useInputFile(scratch / "twenty.pdf");
    expectTheWindowToGoOnAfterTheWorkerFailed(tool, scratch / "twenty.pdf", scratch / "out.pdf");
}

TEST(RemovalStripFailures, ARendererThatHangsLeavesTheWindowWorkingAndTheNextPagesRendered) {
    pdftest::ScratchDir scratch;
    previewtest::writeNumberedColourPdf(scratch / "twenty.pdf", 20);
    // Long enough for the typing below to happen while the worker hangs,
    // however slow the machine.
    StripWindow tool(testWorker({"--hang-on", "6"}, 10s));
    tool.window.useInputFile(scratch / "twenty.pdf");

    // Page 5 comes, then the worker hangs on page 6; the frames go on, and
    // keys typed meanwhile are taken.
    ASSERT_TRUE(tool.framesUntil([&] { return tool.pictureOf(5) == gui::RemovalStrip::Picture::shown; }));
    const long framesAtFive = tool.framesShown;
    tool.replaceNumber(tool::START_PAGE_FIELD, "6", tool::Keying::instant);
    tool.replaceNumber(tool::START_PAGE_FIELD, "5", tool::Keying::instant);
    EXPECT_EQ(tool.pictureOf(6), gui::RemovalStrip::Picture::waiting) << "typed while the worker hangs";
    ASSERT_TRUE(tool.framesUntil([&] { return tool.pictureOf(6) != gui::RemovalStrip::Picture::waiting; }));
    EXPECT_GT(tool.framesShown - framesAtFive, 30) << "frames shown while the worker hung";
    expectTheWindowToGoOnAfterTheWorkerFailed(tool, scratch / "twenty.pdf", scratch / "out.pdf");
}

TEST(RemovalStripFailures, FramesGoOnWhileAHeavyPageRenders) {
    pdftest::ScratchDir scratch;
    std::vector<previewtest::ColourPage> pages;
    for (int page = 1; page <= 12; ++page) {
        pages.push_back(previewtest::solidPage(colourOfPage(page)));
    }
    previewtest::ColourPage heavy;
    heavy.translucentGroups = 20000;
    pages[5] = heavy;  // page 6
    previewtest::writeColourPdf(scratch / "heavy.pdf", pages);
    preview::PreviewOptions options = strip_window::toolAsWorker();
    options.timeLimits.page = 300s;  // heavy, not hung, however slow the machine
    StripWindow tool(options);
    tool.window.useInputFile(scratch / "heavy.pdf");

    ASSERT_TRUE(tool.framesUntil([&] { return tool.pictureOf(5) == gui::RemovalStrip::Picture::shown; }));
    const long framesAtFive = tool.framesShown;
    ASSERT_TRUE(tool.framesUntil([&] { return tool.pictureOf(6) == gui::RemovalStrip::Picture::shown; }, 300s));
    EXPECT_GT(tool.framesShown - framesAtFive, 10) << "frames shown while the heavy page rendered";
    // The heavy page is red under its translucent groups; the rest as ever.
    tool.expectRowOnScreen("4k 5 6 7 8 9k", [](int page) {
        return page == 6 ? strip_screen::rgb(255, 0, 0) : strip_window::rgbOf(colourOfPage(page));
    });
}

// The real tool, its input given on its command line, its output chosen in
// the file dialog: documents that render in part, or only with a password,
// or only once repaired.
struct Trouble {
    const char* name;
    // Writes the input; its 12 pages are filled with colourOfPage(n).
    std::function<void(const fs::path&)> write;
    const char* password;  // nullptr: none
    std::vector<int> emptyPages;
};

void encrypted(const fs::path& path) {
    previewtest::writeNumberedColourPdf(path, 12, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full,
                                         true);
    });
}

// Page 6 is half a point wide and high: no picture can be made of it.
void withAPageTooSmallToRender(const fs::path& path) {
    std::vector<previewtest::ColourPage> pages;
    for (int page = 1; page <= 12; ++page) {
        pages.push_back(previewtest::solidPage(colourOfPage(page)));
    }
    pages[5] = previewtest::solidPage(colourOfPage(6), 77, 77);
    previewtest::writeColourPdf(path, pages);
    std::string bytes = pdftest::readBytes(path);
    const auto box = bytes.find(" 77 77 ");
    ASSERT_NE(box, std::string::npos);
    bytes.replace(box, 7, " .5 .5 ");  // as long, so that the offsets stay right
    pdftest::writeBytes(path, bytes);
}

// The cross-reference table points nowhere: both libraries rebuild it.
void withADamagedCrossReference(const fs::path& path) {
    previewtest::writeNumberedColourPdf(path, 12);
    std::string bytes = pdftest::readBytes(path);
    bytes.replace(bytes.rfind("startxref"), std::string::npos, "startxref\n999999\n%%EOF\n");
    pdftest::writeBytes(path, bytes);
}

void PrintTo(const Trouble& trouble, std::ostream* out) {
    *out << trouble.name;
}

class RemovalStripTroubles : public ::testing::TestWithParam<Trouble> {};

TEST_P(RemovalStripTroubles, TheStripShowsWhatItCanAndRemoveWorks) {
    const Trouble& trouble = GetParam();
    pdftest::ScratchDir scratch;
    const fs::path input = scratch / "input.pdf";
    const fs::path output = scratch / "output.pdf";
    trouble.write(input);
    const std::string inputBytes = pdftest::readBytes(input);
    tool::RunningTool tool(scratch.path(), {}, {input.string()});
    ASSERT_TRUE(desktop::waitForWindow("page removal").has_value()) << tool.errors();
    if (trouble.password != nullptr) {
        ASSERT_TRUE(tool::answerPasswordDialog(tool::passwordDialogTitle("input.pdf"), trouble.password));
    }

    // The window grows for the strip, which shows the pages it could render
    // in their colours and the others as empty pages.
    const gui::StripLayout layout = gui::layoutRemovalStrip(12, 5, 8, gui::DrubbWindow::stripAreaFor(gui::DrubbWindow::SIZE_WITH_STRIP));
    const auto shown = [&] {
        const strip_screen::WindowShot shot(strip_window::WINDOW_CORNER, gui::DrubbWindow::SIZE_WITH_STRIP.x,
                                            gui::DrubbWindow::SIZE_WITH_STRIP.y);
        for (const gui::StripSlot& slot : layout.slots) {
            const bool empty =
                std::find(trouble.emptyPages.begin(), trouble.emptyPages.end(), slot.page) != trouble.emptyPages.end();
            if (empty ? !strip_screen::showsEmptyPage(shot, slot)
                      : !strip_screen::showsPage(strip_screen::look(shot, slot), slot, pageColour(slot.page))) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(desktop::waitUntil(shown, 60s)) << "the strip does not show 4k 5 6 7 8 9k; " << tool.errors();
    EXPECT_FALSE(desktop::messageBoxTitledAnyOf({"Error"}).has_value());

    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));
    EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
    EXPECT_EQ(pageCountOf(output, trouble.password), 8);
    EXPECT_EQ(pdftest::readBytes(input), inputBytes);
    EXPECT_TRUE(tool.isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    RemovalStrip, RemovalStripTroubles,
    ::testing::Values(Trouble{"PageTooSmallToRender", withAPageTooSmallToRender, nullptr, {6}},
                      Trouble{"EncryptedAfterItsPassword", encrypted, "user pw", {}},
                      Trouble{"DamagedCrossReference", withADamagedCrossReference, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
