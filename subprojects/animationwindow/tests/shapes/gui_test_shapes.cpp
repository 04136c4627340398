// Shapes drawn into a real window, checked by reading the frame's pixels back.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using Vantor::Color;
using Vantor::Point;
using Vantor::testing::pixelAt;

// All five are fully opaque, so drawing them leaves exactly these values in the frame and the
// tests can compare pixels with EXPECT_EQ.
constexpr Color RED{255, 0, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};

// Gives each test a new 320 x 240 window together with the SDL renderer behind it. Tests draw
// through the window and check through the renderer, before next_frame presents the frame.
class ShapeDrawing : public ::testing::Test {
protected:
    Vantor::AnimationWindow window{20, 20, 320, 240, "shape drawing"};
    // Must stay declared after window: members are initialized in declaration order, and the
    // lookup by title finds nothing until the window exists.
    SDL_Renderer* const renderer = Vantor::testing::rendererOfWindowTitled("shape drawing");

    // A fatal failure in SetUp keeps the test body from running, so no test reads through a null
    // renderer.
    void SetUp() override { ASSERT_NE(renderer, nullptr); }

    // A failed read comes back as Color::transparent, which equals none of the opaque colors
    // above, so it fails a check instead of passing unnoticed.
    Color pixel(int x, int y) const { return pixelAt(renderer, x, y); }

    // The draw color is renderer state that outlasts a call, so it shows whether the last shape
    // set it, and to what.
    Color drawColor() const {
        Color color;
        SDL_GetRenderDrawColor(renderer, &color.redChannel, &color.greenChannel, &color.blueChannel,
                               &color.alphaChannel);
        return color;
    }
};

::testing::AssertionResult channelsNear(Color actual, Color expected, int tolerance = 2) {
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha is not compared. The tolerance is inclusive and leaves room for rounding in blending:
    // with 2, an expected 127 accepts 125 to 129.
    if (near(actual.redChannel, expected.redChannel) && near(actual.greenChannel, expected.greenChannel) &&
        near(actual.blueChannel, expected.blueChannel)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

TEST_F(ShapeDrawing, FilledCircleCoversItsInteriorOnly) {
    window.draw_circle({100, 100}, 40, RED);

    for (const Point inside : {Point{100, 100}, Point{130, 100}, Point{100, 70}, Point{75, 125}, Point{138, 100}}) {
        EXPECT_EQ(pixel(inside.x, inside.y), RED) << inside.x << ", " << inside.y;
    }
    // (131, 131) is only 31 away along each axis but about 43.8 from the centre, beyond the radius
    // of 40, so a filled square would fail here.
    for (const Point outside : {Point{145, 100}, Point{100, 145}, Point{131, 131}, Point{58, 100}}) {
        EXPECT_EQ(pixel(outside.x, outside.y), WHITE) << outside.x << ", " << outside.y;
    }
}

// The outline is the circle's rim truncated to whole pixels: the rim point
// at 0 degrees, (140, 100), lies just outside the filled disc.
TEST_F(ShapeDrawing, CircleOutlineIsDrawnUnlessItIsTransparent) {
    struct Case {
        Color outline;
        Color expectedRimPixel;
        Color expectedDrawColor;
    };
    // A marker that no case draws with: reading it back afterwards proves that draw_circle never
    // set the draw color.
    const Color untouched{1, 2, 3, 4};
    const Case cases[] = {
        {Color::transparent, WHITE, untouched},
        {BLUE, BLUE, BLUE},
        // Invisible, yet not "no outline": only the all-zero color means none.
        {Color{0, 0, 255, 0}, WHITE, Color{0, 0, 255, 0}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(::testing::PrintToString(check.outline));
        // Has to paint over the previous case's circle: the third case expects white at the rim
        // pixel that the second one turned blue.
        window.setBackgroundColor(WHITE);
        // Set last before the draw, so that only draw_circle can have changed it when it is read
        // back.
        SDL_SetRenderDrawColor(renderer, untouched.redChannel, untouched.greenChannel, untouched.blueChannel,
                               untouched.alphaChannel);

        window.draw_circle({100, 100}, 40, RED, check.outline);

        EXPECT_EQ(pixel(140, 100), check.expectedRimPixel);
        EXPECT_EQ(pixel(100, 100), RED);
        // Tells the first and third cases apart, as both leave the rim white: with the all-zero
        // color no outline is attempted, with a zero-alpha blue the draw color is set although
        // nothing shows.
        EXPECT_EQ(drawColor(), check.expectedDrawColor);
    }
}

TEST_F(ShapeDrawing, CircleOutlineRunsAllTheWayAround) {
    // The fill matches the background, so blue can only come from the outline.
    window.draw_circle({100, 100}, 40, WHITE, BLUE);

    // Rim points at 0, 8 and 352 degrees and the ones near 90, 180 and 270.
    for (const Point rim : {Point{140, 100}, Point{139, 105}, Point{139, 94}, Point{100, 139}, Point{60, 100},
                            Point{100, 60}}) {
        // At 8 degrees off the horizontal the rim is 39.6 across and 5.57 up or down. That gives x
        // 139.6 and y 94.43 or 105.57, truncated to (139, 94) and (139, 105), which is why the two
        // are not mirror images.
        EXPECT_EQ(pixel(rim.x, rim.y), BLUE) << rim.x << ", " << rim.y;
    }
    EXPECT_EQ(pixel(100, 100), WHITE);
}

TEST_F(ShapeDrawing, RectangleIsFilledAndOutlinedOnlyWithAnOutlineColor) {
    struct Case {
        Color outline;
        Color expectedCorner;
    };
    for (const Case& check : {Case{Color::transparent, RED}, Case{BLUE, BLUE}}) {
        SCOPED_TRACE(::testing::PrintToString(check.outline));
        window.setBackgroundColor(WHITE);

        window.draw_rectangle({50, 60}, 100, 80, RED, check.outline);

        EXPECT_EQ(pixel(50, 60), check.expectedCorner);
        // The size counts pixels from the corner: x runs from 50 to 50 + 100 - 1 = 149 and y from
        // 60 to 60 + 80 - 1 = 139. The outline lies on these outermost pixels, not around them.
        EXPECT_EQ(pixel(149, 139), check.expectedCorner);
        EXPECT_EQ(pixel(100, 100), RED);
        // Column 150 and row 140 are the first ones outside, and stay white with an outline too.
        EXPECT_EQ(pixel(150, 100), WHITE);
        EXPECT_EQ(pixel(100, 140), WHITE);
    }
}

TEST_F(ShapeDrawing, LineJoinsItsEndsAndLeavesTheDrawColorSet) {
    window.draw_line({10, 200}, {200, 200}, BLUE);

    EXPECT_EQ(pixel(10, 200), BLUE);
    EXPECT_EQ(pixel(100, 200), BLUE);
    // The line is one pixel thick, so the rows directly above and below it stay untouched.
    EXPECT_EQ(pixel(100, 201), WHITE);
    EXPECT_EQ(pixel(100, 199), WHITE);
    EXPECT_EQ(drawColor(), BLUE);
}

TEST_F(ShapeDrawing, TriangleFillsBetweenItsCorners) {
    window.draw_triangle({50, 50}, {150, 50}, {50, 150}, GREEN);

    // The slanted side is the line x + y = 200: (90, 90) sums to 180 and lies inside, (110, 110)
    // sums to 220 and lies outside.
    EXPECT_EQ(pixel(60, 60), GREEN);
    EXPECT_EQ(pixel(90, 90), GREEN);
    EXPECT_EQ(pixel(110, 110), WHITE);
    EXPECT_EQ(pixel(160, 60), WHITE);
}

TEST_F(ShapeDrawing, QuadWithCornersInOrderFillsTheSquare) {
    window.draw_quad({50, 50}, {150, 50}, {150, 150}, {50, 150}, GREEN);

    // The first four points lie one in each quarter that the diagonals cut from the square, so a
    // quad whose two triangles overlap or leave a gap would miss one of them.
    for (const Point inside : {Point{100, 65}, Point{135, 100}, Point{65, 100}, Point{100, 135}, Point{51, 149}}) {
        EXPECT_EQ(pixel(inside.x, inside.y), GREEN) << inside.x << ", " << inside.y;
    }
    EXPECT_EQ(pixel(151, 100), WHITE);
}

// Corners top-left, bottom-right, top-right, bottom-left make the triangles
// TL-BR-TR and TL-TR-BL: the top quarter of the square twice, the bottom
// quarter not at all. A half-transparent color shows how often each part was
// covered.
TEST_F(ShapeDrawing, QuadWithCornersInCrossingOrderFillsExactlyItsTwoTriangles) {
    window.draw_quad({50, 50}, {150, 150}, {150, 50}, {50, 150}, Color{255, 0, 0, 128});

    // Alpha 128 keeps 127/255 of what is below. White's green and blue go from 255 to 127 after
    // one layer and to about 63 after two, while red stays 255.
    const Color once{255, 127, 127, 255};
    const Color twice{255, 63, 63, 255};
    EXPECT_TRUE(channelsNear(pixel(100, 65), twice));
    EXPECT_TRUE(channelsNear(pixel(135, 100), once));
    EXPECT_TRUE(channelsNear(pixel(65, 100), once));
    EXPECT_EQ(pixel(100, 135), WHITE);
}

// Arcs run counter-clockwise on screen: 0 degrees right of the centre, 90
// above it. Points are truncated toward the centre, to whole pixels.
TEST_F(ShapeDrawing, ArcStartsAtItsStartAngleOnTheEllipse) {
    struct Case {
        int startDegree;
        int endDegree;
        Point start;
    };
    const Point centre{160, 120};
    // With radii 50 and 30, 0 degrees is (160 + 50, 120), 180 degrees is (160 - 50, 120), and 90
    // degrees is (160, 120 - 30), because y grows downward on screen.
    for (const Case& check : {Case{0, 60, {210, 120}}, Case{90, 150, {160, 90}}, Case{180, 240, {110, 120}}}) {
        SCOPED_TRACE(check.startDegree);
        window.setBackgroundColor(WHITE);

        window.draw_arc(centre, 50, 30, check.startDegree, check.endDegree, BLACK);

        EXPECT_EQ(pixel(check.start.x, check.start.y), BLACK);
        // An arc is only its curve: nothing is filled or joined to the centre.
        EXPECT_EQ(pixel(centre.x, centre.y), WHITE);
        EXPECT_EQ(drawColor(), BLACK);
    }
}

TEST_F(ShapeDrawing, ArcFromZeroTo360IsAClosedEllipse) {
    window.draw_arc({160, 120}, 50, 30, 0, 360, BLACK);

    // The rim points at 8 and 352 degrees, on both sides of the joint at 0,
    // and ones near 90, 180 and 270 degrees.
    for (const Point rim : {Point{210, 120}, Point{209, 116}, Point{209, 124}, Point{111, 119}, Point{161, 91},
                            Point{161, 149}}) {
        // At 8 degrees the offsets are 49.5 and 4.2, cut to 49 and 4. Truncating the offset
        // instead of the coordinate makes 116 and 124 symmetric about 120, unlike the circle's
        // outline.
        EXPECT_EQ(pixel(rim.x, rim.y), BLACK) << rim.x << ", " << rim.y;
    }
    EXPECT_EQ(pixel(160, 120), WHITE);
}

TEST_F(ShapeDrawing, ArcWithStartAboveEndDrawsTheSameArcAsTheSwappedAngles) {
    const auto drawAndRead = [this](int startDegree, int endDegree) {
        // Without a fresh background the second frame would still contain the first arc, and the
        // two could match for the wrong reason.
        window.setBackgroundColor(WHITE);
        window.draw_arc({160, 120}, 50, 30, startDegree, endDegree, BLACK);
        std::vector<std::uint32_t> frame(320 * 240);
        // A null rectangle reads the whole frame. Each pixel takes four bytes, so a row is 320 * 4
        // bytes long.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), 320 * 4);
        return frame;
    };

    const auto forward = drawAndRead(90, 270);
    const auto backward = drawAndRead(270, 90);

    EXPECT_TRUE(forward == backward);
    // The left half, not the right one.
    EXPECT_EQ(pixel(111, 119), BLACK);
    // The frame still holds the arc drawn from 270 to 90. Had it run on through 0 instead, it
    // would have passed these points at 8 and 352 degrees.
    EXPECT_EQ(pixel(209, 116), WHITE);
    EXPECT_EQ(pixel(209, 124), WHITE);
}

TEST_F(ShapeDrawing, ArcRejectsAnglesOutsideZeroTo360AndDrawsNothing) {
    struct Case {
        int startDegree;
        int endDegree;
        const char* message;
    };
    const Case cases[] = {
        {-1, 90, "The start_degree parameter was set to -1, but should be a value between 0 and 360"},
        {0, 361, "The end_degree parameter was set to 361, but should be a value between 0 and 360"},
        {90, -20, "The end_degree parameter was set to -20, but should be a value between 0 and 360"},
        // Both out of range: the start is reported.
        {400, -5, "The start_degree parameter was set to 400, but should be a value between 0 and 360"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.message);
        try {
            window.draw_arc({160, 120}, 50, 30, check.startDegree, check.endDegree, BLACK);
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught below and fails the test.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), check.message);
        }
    }
    // These are the points at 0, 90 and 180 degrees, where an arc drawn before the angles were
    // checked would have left black.
    EXPECT_EQ(pixel(210, 120), WHITE);
    EXPECT_EQ(pixel(160, 90), WHITE);
    EXPECT_EQ(pixel(110, 120), WHITE);
}

TEST_F(ShapeDrawing, ArcAcceptsZeroAnd360ForBothAngles) {
    // Both limits are inclusive, and equal or descending angles are no error. Only the absence of
    // an exception is checked here, not what is drawn.
    EXPECT_NO_THROW(window.draw_arc({160, 120}, 50, 30, 360, 360, BLACK));
    EXPECT_NO_THROW(window.draw_arc({160, 120}, 50, 30, 360, 0, BLACK));
    EXPECT_NO_THROW(window.draw_arc({160, 120}, 50, 30, 0, 0, BLACK));
}

// Text is drawn by the GUI when the frame is finished, so it lies over every
// shape of its frame, even one drawn after it.
TEST_F(ShapeDrawing, ShapesDrawnAfterTextStillLieUnderIt) {
    // The text appears only once next_frame has finished the frame, so the pixels must be read
    // after it, which needs the frame to be kept.
    window.keep_previous_frame(true);
    window.draw_text({20, 20}, "MMMM", BLACK, 40, Vantor::Font::arial);
    window.draw_rectangle({0, 0}, 320, 120, RED);
    window.next_frame();

    int textPixels = 0;
    for (int y = 20; y < 70; y++) {
        for (int x = 20; x < 200; x++) {
            const Color color = pixel(x, y);
            // Red and white both have a red channel of 255, so a value below 100 can only come
            // from the black text.
            textPixels += color.redChannel < 100 ? 1 : 0;
        }
    }
    // A low bar among the 180 * 50 = 9000 pixels searched, so the test does not depend on exact
    // glyph shapes.
    EXPECT_GT(textPixels, 100);
    EXPECT_EQ(pixel(300, 110), RED);
}

}  // namespace
