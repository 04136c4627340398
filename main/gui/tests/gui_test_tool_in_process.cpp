// The line beside "Remove" and files dropped onto the window, with the tool's
// window opened in this process: the page count is read while frames go on,
// the line is compared pixel for pixel with the same text drawn by a window
// of the toolkit, and drops arrive as SDL events.
#include "engine/tests/support/PdfTestSupport.h"
#include "gui/DrubbWindow.h"
#include "preview/protocol/RenderProtocol.h"
#include "system/Utf8Path.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string READING = "Reading\u2026";

// The line's place on the screen: the tool's window is at (50, 50), the
// reference window at (REFERENCE_X, 50), and the line starts at (180, 180)
// of each, running to the window's right edge; a long one takes a second
// line 24 pixels lower.
constexpr int REFERENCE_X = 620;
constexpr int LINE_LEFT = 180;
constexpr int LINE_TOP = 175;
constexpr int LINE_WIDTH = 500 - LINE_LEFT;
constexpr int LINE_HEIGHT = 60;

class ToolWindowInProcess : public ::testing::Test {
protected:
    // One frame of the tool, as its main loop runs it.
    void frame() {
        window.prepareFrame();
        window.next_frame();
    }

    // Runs frames until `done`; false after `maxFrames` frames without.
    bool framesUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int count = 0; count < maxFrames; ++count) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    // The line once the page count is read.
    std::string lineOnceRead() {
        EXPECT_TRUE(framesUntil([&] { return window.removalPreviewText() != READING; }))
            << "the page count was never read";
        return window.removalPreviewText();
    }

    // Whether the tool's window shows exactly `lines` where the line goes:
    // the same pixels as the toolkit draws for them in the reference window.
    bool showsLine(const std::vector<std::string>& lines) {
        // A few frames of both, so that both have presented what they draw.
        for (int count = 0; count < 3; ++count) {
            for (std::size_t line = 0; line < lines.size(); ++line) {
                reference.draw_text({LINE_LEFT, 180 + 24 * static_cast<int>(line)}, lines[line], Vantor::Color::black,
                                    20, Vantor::Font::arial);
            }
            reference.next_frame();
            frame();
        }
        const auto shown = tool::screenRegion(50 + LINE_LEFT, 50 + LINE_TOP, LINE_WIDTH, LINE_HEIGHT);
        const auto expected = tool::screenRegion(REFERENCE_X + LINE_LEFT, 50 + LINE_TOP, LINE_WIDTH, LINE_HEIGHT);
        return !shown.empty() && shown == expected;
    }

    int darkPixelsOfLine() { return tool::darkPixelsIn(50 + LINE_LEFT, 50 + LINE_TOP, LINE_WIDTH, LINE_HEIGHT); }

    // Clicks into a page field and replaces its text by `number`: the old
    // text deleted with keys held across frames, as people type, the new
    // one typed as `xdotool type` sends it.
    void typeIntoField(tool::ScreenPoint field, const std::string& number) {
        desktop::run({"xdotool", "mousemove", std::to_string(field.x), std::to_string(field.y), "click", "1"});
        framesUntil([] { return false; }, 5);
        for (const char* key : {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}) {
            desktop::run({"xdotool", "keydown", key});
            framesUntil([] { return false; }, 3);
            desktop::run({"xdotool", "keyup", key});
            framesUntil([] { return false; }, 2);
        }
        desktop::run({"xdotool", "type", "--delay", "15", number});
        framesUntil([] { return false; }, 5);
    }

    // Drops files onto the tool's window, as SDL's video driver delivers a
    // drop: the strings are SDL's to allocate and the receiver's to free.
    void dropFiles(const std::vector<fs::path>& files) {
        const Uint32 windowId = SDL_GetWindowID(SDL_GetWindowFromID(1));
        const auto push = [&](Uint32 type, const char* file) {
            SDL_Event event{};
            event.type = type;
            event.drop.type = type;
            event.drop.windowID = windowId;
            event.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
            SDL_PushEvent(&event);
        };
        push(SDL_DROPBEGIN, nullptr);
        for (const fs::path& file : files) {
            push(SDL_DROPFILE, sys::utf8FromPath(file).c_str());
        }
        push(SDL_DROPCOMPLETE, nullptr);
        // One frame pumps the events, the next one's start takes the drop.
        frame();
        frame();
    }

    // The test program is not the tool: the tool's own program renders the
    // strip's pages.
    static preview::PreviewOptions toolAsWorker() {
        preview::PreviewOptions options;
        options.workerCommand = {PAGE_REMOVAL_RENDER_WORKER, preview::RENDER_WORKER_OPTION};
        return options;
    }

    pdftest::ScratchDir scratch;
    gui::DrubbWindow window{toolAsWorker()};
    Vantor::AnimationWindow reference{REFERENCE_X, 50, 500, 300, "reference"};
};

TEST_F(ToolWindowInProcess, TheLineTellsWhatRemoveWillDoAndFollowsTheFields) {
    pdftest::writeNumberedPdf(scratch / "report.pdf", 120);
    pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");

    // No input: the line says what to do first.
    framesUntil([] { return false; }, 3);
    EXPECT_EQ(window.removalPreviewText(), "Choose a PDF file (Ctrl+O) or drop one here");
    EXPECT_TRUE(showsLine({"Choose a PDF file (Ctrl+O) or", "drop one here"}));

    window.useInputFile(scratch / "report.pdf");
    EXPECT_EQ(window.removalPreviewText(), READING);
    EXPECT_EQ(lineOnceRead(), "Removes pages 5\u20138 of 120");
    EXPECT_TRUE(showsLine({"Removes pages 5\u20138 of 120"}));
    EXPECT_FALSE(showsLine({"Removes pages 5\u20139 of 120"})) << "the comparison must tell texts apart";

    typeIntoField(tool::END_PAGE_FIELD, "140");
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 5\u2013120 of 120");
    typeIntoField(tool::START_PAGE_FIELD, "130");
    EXPECT_EQ(window.removalPreviewText(), "Pages 130\u2013140 are not in this 120-page document");
    EXPECT_TRUE(showsLine({"Pages 130\u2013140 are not in this", "120-page document"}));
    typeIntoField(tool::START_PAGE_FIELD, "11");
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 11\u2013120 of 120");
    EXPECT_TRUE(showsLine({"Removes pages 11\u2013120 of 120"}));

    window.useInputFile(scratch / "notes.pdf");
    EXPECT_EQ(lineOnceRead(), "Not a PDF file, or damaged beyond repair");
    EXPECT_TRUE(showsLine({"Not a PDF file, or damaged", "beyond repair"}));
    window.useInputFile(scratch / "missing.pdf");
    EXPECT_EQ(lineOnceRead(), "The file does not exist");
    EXPECT_TRUE(showsLine({"The file does not exist"}));
}

TEST_F(ToolWindowInProcess, FramesGoOnWhileALargeDocumentIsRead) {
    pdftest::writeNumberedPdf(scratch / "large.pdf", 20000);
    window.useInputFile(scratch / "large.pdf");
    int framesWhileReading = 0;
    EXPECT_TRUE(framesUntil([&] {
        const bool reading = window.removalPreviewText() == READING;
        framesWhileReading += reading ? 1 : 0;
        return !reading;
    }));
    EXPECT_GE(framesWhileReading, 5);
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 5\u20138 of 20000");
    EXPECT_TRUE(showsLine({"Removes pages 5\u20138 of 20000"}));
}

TEST_F(ToolWindowInProcess, ADroppedFileBecomesTheInput) {
    pdftest::writeNumberedPdf(scratch / "first \u00e9t\u00e9.pdf", 20);
    pdftest::writeNumberedPdf(scratch / "second.pdf", 30);
    pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");
    fs::create_directory(scratch / "folder");

    // Several files at once: the first is taken.
    dropFiles({scratch / "first \u00e9t\u00e9.pdf", scratch / "second.pdf"});
    EXPECT_EQ(window.chosenInputFile(), scratch / "first \u00e9t\u00e9.pdf");
    EXPECT_EQ(lineOnceRead(), "Removes pages 5\u20138 of 20");

    // A folder and a file that is no PDF are taken too; the line says what
    // is wrong with them ("Remove" says it in full, as for a chosen file).
    for (const char* dropped : {"folder", "notes.pdf"}) {
        SCOPED_TRACE(dropped);
        dropFiles({scratch / dropped});
        EXPECT_EQ(window.chosenInputFile(), scratch / dropped);
        EXPECT_EQ(lineOnceRead(), std::string(dropped) == "folder" ? "It is a folder, not a file"
                                                                   : "Not a PDF file, or damaged beyond repair");
    }

    // A drop replaces an input chosen before.
    dropFiles({scratch / "second.pdf"});
    EXPECT_EQ(window.chosenInputFile(), scratch / "second.pdf");
    EXPECT_EQ(lineOnceRead(), "Removes pages 5\u20138 of 30");
}

}  // namespace
