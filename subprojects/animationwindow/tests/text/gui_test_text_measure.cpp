// Text measurement: measure_text tells where draw_text puts a text, checked
// against the ink that draw_text leaves on the screen, at display scales 1
// and 2.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::Point;
using Vantor::TextBounds;

// The columns and rows, in display pixels, where a drawing left anything
// but white paper.
struct Ink {
    int left = 0;
    int right = -1;  // the last column with ink
    int top = 0;
    int bottom = -1;
    int width() const { return right - left + 1; }
    bool empty() const { return right < left; }
};

Ink inkOnPaper(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0)
        << SDL_GetError();
    Ink ink{width, -1, height, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
                 0xFFFFFFu) != 0xFFFFFFu) {
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y), std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

struct MeasuredText {
    const char* text;
    std::uint32_t size;
    Font face;
};

// Texts of the same length and very different widths, digits as the
// numbers under pages, several faces, a second line, and letters that come
// from the face's own file beyond ASCII and from a fallback font (CJK).
const MeasuredText TEXTS[] = {
    {"1", 15, Font::arial},
    {"12345", 15, Font::arial},
    {"iiii", 18, Font::arial},
    {"mmmm", 18, Font::arial},
    {"496 more", 16, Font::arial},
    {"HWWH", 30, Font::times_bold},
    {"Mono", 20, Font::courier},
    {"Built in", 18, Font::default_font},
    {"Two\nlines", 20, Font::arial},
    {"\u041e\u0442\u0447\u0451\u0442 \u5831\u544a", 24, Font::arial},  // "Отчёт 報告"
};

class TextMeasurement : public ::testing::TestWithParam<float> {
protected:
    // What a frame showed stays on the drawing surface to be read back.
    void SetUp() override { window.keep_previous_frame(true); }

    float scale() const { return GetParam(); }
    std::string title() const { return "measure at " + std::to_string(scale()); }

    AnimationWindow window{0, 0, 600, 200, title(), GetParam()};
};

// The ink of each text lies in the box measured for it, and fills it across
// but for the side bearings of its first and last letters (a fifth of the
// size between them at most); a width guessed from the number of letters
// is off by far more for "iiii" or "mmmm". The measurement comes first,
// before the size and face, or the fallback font's letters, were ever drawn.
TEST_P(TextMeasurement, TheInkOfEveryTextLiesInTheBoxMeasuredForIt) {
    SDL_Renderer* renderer = Vantor::testing::rendererOfWindowTitled(title());
    ASSERT_NE(renderer, nullptr);
    constexpr Point AT{30, 40};
    const float s = scale();
    for (const MeasuredText& text : TEXTS) {
        const TextBounds bounds = window.measure_text(text.text, text.size, text.face);
        window.draw_rectangle({0, 0}, 600, 200, Color::white);
        window.draw_text(AT, text.text, Color::black, text.size, text.face);
        window.next_frame();
        const Ink ink = inkOnPaper(renderer);
        ASSERT_FALSE(ink.empty()) << text.text;

        const int lines = static_cast<int>(std::count(text.text, text.text + std::string(text.text).size(), '\n')) + 1;
        EXPECT_EQ(bounds.height, lines * static_cast<int>(text.size)) << text.text;
        EXPECT_EQ(bounds.left, 4) << "the text panel's padding";
        EXPECT_EQ(bounds.top, 4);
        // The box in display pixels; one pixel of leeway for the rounding
        // of the scaled glyphs.
        const float boxLeft = (AT.x + bounds.left) * s;
        const float boxTop = (AT.y + bounds.top) * s;
        EXPECT_GE(ink.left, boxLeft - 1) << text.text;
        EXPECT_LE(ink.right + 1, boxLeft + bounds.width * s + 1) << text.text;
        EXPECT_GE(ink.top, boxTop - 1) << text.text;
        EXPECT_LE(ink.bottom + 1, boxTop + bounds.height * s + 1) << text.text;
        EXPECT_GE(ink.width(), (bounds.width - 0.2f * text.size) * s) << text.text << ": " << ink.width()
                                                                         << " pixels of ink, measured "
                                                                         << bounds.width;
        EXPECT_EQ(window.measure_text(text.text, text.size, text.face).width, bounds.width)
            << text.text << ": measured again once drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, TextMeasurement, ::testing::Values(1.0f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param == 1.0f ? std::string("Unscaled") : std::string("Doubled");
                         });

// A scaled window bakes its fonts at the scaled size and measures in its
// layout units, as it draws: the same texts measure about the same there.
TEST(TextMeasurementAcrossScales, LayoutUnitsMeasureAlikeAtEveryScale) {
    AnimationWindow unscaled(0, 0, 300, 100, "measured unscaled");
    AnimationWindow doubled(0, 0, 300, 100, "measured doubled", 2.0f);
    for (const MeasuredText& text : TEXTS) {
        const TextBounds one = unscaled.measure_text(text.text, text.size, text.face);
        const TextBounds two = doubled.measure_text(text.text, text.size, text.face);
        EXPECT_NEAR(two.width, one.width, 1 + one.width / 50) << text.text;
        EXPECT_EQ(two.height, one.height) << text.text;
    }
}

TEST(TextMeasurementLimits, SizeZeroIsRefusedAndADestroyedWindowMeasuresNothing) {
    AnimationWindow window(0, 0, 200, 100, "measurement limits");
    EXPECT_THROW(window.measure_text("text", 0), std::invalid_argument);
    EXPECT_EQ(window.measure_text("", 20).width, 0);
    EXPECT_EQ(window.measure_text("", 20).height, 20) << "one empty line";
    EXPECT_GT(window.measure_text("text", 20).width, 0);
    window.destroy();
    const TextBounds gone = window.measure_text("text", 20);
    EXPECT_EQ(gone.width, 0);
    EXPECT_EQ(gone.height, 0);
}

}  // namespace
