// The real program on X screens of 192 and 96 dots per inch, with Xft.dpi
// set as desktops set it: at 192 its window, its text and the strip's
// pictures are twice as large, the pictures rendered for the display's
// pixels rather than stretched; at 96 it shows what an unscaled window
// shows. PAGE_REMOVAL_SCALE overrides the desktop's scale.
#include "PrivateXServer.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "preview/tests/PreviewTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// An X screen of its own at a resolution, with Xft.dpi saying the same, on
// which the test's own X tools run while it lives.
class ScreenAt {
public:
    explicit ScreenAt(int dotsPerInch) : server(dotsPerInch), previous(std::getenv("DISPLAY")) {
        setenv("DISPLAY", server.display().c_str(), 1);
        const std::string command = "echo 'Xft.dpi: " + std::to_string(dotsPerInch) + "' | xrdb -merge -";
        EXPECT_EQ(std::system(command.c_str()), 0) << "xrdb (x11-xserver-utils) is needed";
    }
    ~ScreenAt() {
        if (previous) {
            setenv("DISPLAY", previous->c_str(), 1);
        }
    }
    ScreenAt(const ScreenAt&) = delete;
    ScreenAt& operator=(const ScreenAt&) = delete;

    std::string displayVariable() const { return "DISPLAY=" + server.display(); }

private:
    Vantor::testing::PrivateXServer server;
    std::optional<std::string> previous;
};

// What the screen shows of the tool's window.
struct WindowShot {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

WindowShot shotOf(const std::string& windowId) {
    WindowShot shot;
    for (const std::string& line : desktop::linesOf(desktop::run({"xwininfo", "-id", windowId}))) {
        const auto value = [&line] { return std::stoi(line.substr(line.find(':') + 1)); };
        if (line.find("Absolute upper-left X:") != std::string::npos) {
            shot.left = value();
        } else if (line.find("Absolute upper-left Y:") != std::string::npos) {
            shot.top = value();
        } else if (line.find("Width:") != std::string::npos) {
            shot.width = value();
        } else if (line.find("Height:") != std::string::npos) {
            shot.height = value();
        }
    }
    if (shot.width > 0 && shot.height > 0) {
        shot.pixels = tool::screenRegion(shot.left, shot.top, shot.width, shot.height);
    }
    return shot;
}

// Runs the tool on `input` with the environment given and returns its
// window once the strip (a removed page's red frame) has been drawn.
struct ToolOnScreen {
    tool::RunningTool process;
    WindowShot shot;
};

// The red of a removed page's frame.
constexpr std::uint32_t REMOVED_FRAME = 0xCC0000;

// The grey of a page whose picture is on its way: a removed page's as it is,
// a kept page's under the white veil of kept pages (150 of 255).
constexpr std::uint32_t WAITING_FILL = 0xE2E2E2;
constexpr std::uint32_t VEILED_WAITING_FILL = 0xF3F3F3;

// Whether the strip shows, with every page's picture in: no box of either
// waiting grey (a run of it across a row; the stripes' own greys come in
// runs of a pixel or two). The two shots compared at 96 dpi must not catch
// a kept page's picture in one and not in the other.
bool showsStrip(const WindowShot& shot) {
    bool framed = false;
    int run = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        const std::uint32_t pixel = shot.pixels[i];
        const bool waiting = pixel == WAITING_FILL || pixel == VEILED_WAITING_FILL;
        run = waiting && i % shot.width != 0 ? run + 1 : 0;
        if (run >= 20) {
            return false;
        }
        framed = framed || pixel == REMOVED_FRAME;
    }
    return framed;
}

// The size the window takes to show the strip, at the scale it is run with.
struct WindowSize {
    int width;
    int height;
};
constexpr WindowSize AT_SCALE_1{500, 400};
constexpr WindowSize AT_SCALE_2{1000, 800};

// The window grows to make room for the strip in the frame that first draws
// it, and the X server resizes it a moment later: a shot counts once the
// window has the size it grows to and shows the same as the shot before (a
// frame drawn at the new size, not what the resize left).
WindowShot runUntilStripShows(const std::filesystem::path& logs, const std::vector<std::string>& environment,
                              const std::filesystem::path& input, std::optional<tool::RunningTool>& running,
                              WindowSize grownTo) {
    running.emplace(logs, environment, std::vector<std::string>{input.string()});
    const auto window = desktop::waitForWindow("page removal", 20s);
    EXPECT_TRUE(window.has_value()) << running->errors();
    WindowShot shot;
    if (window) {
        desktop::waitUntil(
            [&] {
                // SDL replaces its first window with one made for OpenGL.
                const auto current = desktop::waitForWindow("page removal", 5s);
                const std::vector<std::uint32_t> before = std::move(shot.pixels);
                shot = current ? shotOf(*current) : WindowShot();
                return shot.width == grownTo.width && shot.height == grownTo.height && showsStrip(shot) &&
                       shot.pixels == before;
            },
            30s);
    }
    EXPECT_TRUE(showsStrip(shot)) << running->errors();
    EXPECT_EQ(shot.width, grownTo.width);
    EXPECT_EQ(shot.height, grownTo.height);
    return shot;
}

// Rows of dark ink (text) between columns left and right, from top to bottom.
int inkHeight(const WindowShot& shot, int left, int right, int top, int bottom) {
    int first = -1;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t pixel = shot.at(x, y);
            if ((pixel >> 16) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The first removed page's frame: its outer corner and size.
struct Frame {
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;
};

Frame firstRemovedFrame(const WindowShot& shot) {
    Frame frame;
    for (int y = 0; y < shot.height && frame.left < 0; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.at(x, y) == REMOVED_FRAME) {
                frame.left = x;
                frame.top = y;
                break;
            }
        }
    }
    if (frame.left < 0) {
        return frame;
    }
    while (frame.left + frame.width < shot.width && shot.at(frame.left + frame.width, frame.top) == REMOVED_FRAME) {
        ++frame.width;
    }
    while (frame.top + frame.height < shot.height && shot.at(frame.left, frame.top + frame.height) == REMOVED_FRAME) {
        ++frame.height;
    }
    return frame;
}

// Of the 2 x 2 blocks of the picture inside a frame that hold anything but
// white, the share whose four pixels are not all alike: a picture stretched
// to twice its size has none such, one rendered at that size many.
double mixedBlockShare(const WindowShot& shot, const Frame& frame, int frameWidth) {
    int inked = 0;
    int mixed = 0;
    for (int y = frame.top + frameWidth; y + 1 < frame.top + frame.height - frameWidth; y += 2) {
        for (int x = frame.left + frameWidth; x + 1 < frame.left + frame.width - frameWidth; x += 2) {
            const std::uint32_t a = shot.at(x, y);
            const std::uint32_t b = shot.at(x + 1, y);
            const std::uint32_t c = shot.at(x, y + 1);
            const std::uint32_t d = shot.at(x + 1, y + 1);
            if (a == 0xFFFFFF && b == 0xFFFFFF && c == 0xFFFFFF && d == 0xFFFFFF) {
                continue;
            }
            ++inked;
            mixed += a != b || a != c || a != d ? 1 : 0;
        }
    }
    return inked == 0 ? 0.0 : static_cast<double>(mixed) / inked;
}

// Of the pixels of the picture inside a frame, the share that are nearly
// black or nearly white: the renderer draws the stripes in black and white;
// a picture stretched smoothly has greys along every edge.
double contrastShare(const WindowShot& shot, const Frame& frame, int frameWidth) {
    int all = 0;
    int clear = 0;
    for (int y = frame.top + frameWidth; y < frame.top + frame.height - frameWidth; ++y) {
        for (int x = frame.left + frameWidth; x < frame.left + frame.width - frameWidth; ++x) {
            const std::uint32_t green = (shot.at(x, y) >> 8) & 0xFF;
            ++all;
            clear += green < 0x30 || green > 0xD0 ? 1 : 0;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(clear) / all;
}

// Pages of thin black stripes, 3 points wide and 3 apart: fine detail that
// a stretched picture would coarsen.
std::filesystem::path stripedDocument(const pdftest::ScratchDir& folder) {
    std::string stripes = "0 0 0 rg\n";
    for (int x = 0; x < 200; x += 6) {
        stripes += std::to_string(x) + " 0 3 300 re f\n";
    }
    const std::filesystem::path file = folder.path() / "pages.pdf";
    previewtest::writeColourPdf(file, std::vector<previewtest::ColourPage>(12, {200, 300, 0, stripes}));
    return file;
}

TEST(ToolDisplayScale, At192DpiTheWindowItsTextAndItsPicturesAreTwiceAsLargeAndThePicturesSharp) {
    pdftest::ScratchDir logs;
    const std::filesystem::path input = stripedDocument(logs);

    WindowShot unscaled;
    {
        const ScreenAt screen(96);
        std::optional<tool::RunningTool> running;
        unscaled = runUntilStripShows(logs.path(), {screen.displayVariable()}, input, running, AT_SCALE_1);
    }
    WindowShot scaled;
    {
        const ScreenAt screen(192);
        std::optional<tool::RunningTool> running;
        scaled = runUntilStripShows(logs.path(), {screen.displayVariable()}, input, running, AT_SCALE_2);
    }
    ASSERT_FALSE(unscaled.pixels.empty());
    ASSERT_FALSE(scaled.pixels.empty());
    EXPECT_EQ(unscaled.width, 500);
    EXPECT_EQ(unscaled.height, 400);
    EXPECT_EQ(scaled.left, 100);
    EXPECT_EQ(scaled.top, 100);
    EXPECT_EQ(scaled.width, 1000);
    EXPECT_EQ(scaled.height, 800);

    // The line beside "Remove" ("Removes pages 5\u20138 of 12"), at (180, 180).
    const int unscaledInk = inkHeight(unscaled, 180, 480, 175, 205);
    const int scaledInk = inkHeight(scaled, 360, 960, 350, 410);
    ASSERT_GT(unscaledInk, 8);
    EXPECT_GE(scaledInk, 2 * unscaledInk - 2);
    EXPECT_LE(scaledInk, 2 * unscaledInk + 2);

    // Page 5's frame and picture: twice as large, give or take the rounding
    // of the picture's shape, and rendered at that size.
    const Frame small = firstRemovedFrame(unscaled);
    const Frame large = firstRemovedFrame(scaled);
    ASSERT_GT(small.width, 20);
    EXPECT_NEAR(large.width, 2 * small.width, 2);
    EXPECT_NEAR(large.height, 2 * small.height, 2);
    EXPECT_NEAR(large.left, 2 * small.left, 2);
    // Not doubled pixels (stretched as they are), and not the greys of a
    // picture stretched smoothly: the black and white of stripes rendered
    // for this size (0.70 and 1.0 here).
    EXPECT_GT(mixedBlockShare(scaled, large, 6), 0.3);
    EXPECT_GT(contrastShare(scaled, large, 6), 0.9);
}

TEST(ToolDisplayScale, At96DpiTheWindowShowsWhatAnUnscaledOneShowsAndTheVariableOverridesTheDesktop) {
    pdftest::ScratchDir logs;
    const std::filesystem::path input = stripedDocument(logs);
    const ScreenAt screen(96);
    WindowShot desktopScale;
    WindowShot unscaled;
    WindowShot doubled;
    {
        std::optional<tool::RunningTool> running;
        desktopScale = runUntilStripShows(logs.path(), {screen.displayVariable()}, input, running, AT_SCALE_1);
    }
    {
        std::optional<tool::RunningTool> running;
        unscaled =
            runUntilStripShows(logs.path(), {screen.displayVariable(), "PAGE_REMOVAL_SCALE=1"}, input, running, AT_SCALE_1);
    }
    {
        std::optional<tool::RunningTool> running;
        doubled =
            runUntilStripShows(logs.path(), {screen.displayVariable(), "PAGE_REMOVAL_SCALE=2"}, input, running, AT_SCALE_2);
    }
    EXPECT_EQ(desktopScale.width, 500);
    EXPECT_EQ(desktopScale.height, 400);
    ASSERT_EQ(desktopScale.pixels.size(), unscaled.pixels.size());
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (std::size_t i = 0; i < unscaled.pixels.size(); ++i) {
        if (desktopScale.pixels[i] != unscaled.pixels[i]) {
            if (differing++ == 0) {
                firstX = static_cast<int>(i) % unscaled.width;
                firstY = static_cast<int>(i) / unscaled.width;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
    EXPECT_EQ(doubled.width, 1000);
    EXPECT_EQ(doubled.height, 800);
}

}  // namespace
