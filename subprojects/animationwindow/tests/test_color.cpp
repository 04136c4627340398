/*
 * Checks the color type of Color.h: its byte layout, its constructors, its equality and the values
 * of its named constants. The named-color tests rest on two tables written separately, one of CSS
 * keywords with decimal channels and one of member names with their values, which are joined by
 * stripping the underscores from a member's name. hasChannels does most of the channel comparisons
 * and reports both sides when they differ. The tests share nothing but these tables and one color
 * set during static initialisation, and none of them changes either, so their order does not
 * matter.
 */
#include "Color.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Vantor::Color;

// Constant initialisation is what makes the named colors safe to read from the
// static initialisers of other source files; constinit refuses to compile
// otherwise.
constinit Color colorReadDuringStaticInit = Color::alice_blue;
// This compiles only if the named color, the four-channel constructor and operator== can be used
// in constant expressions, so losing constexpr on one of them stops the build here rather than
// failing a test.
static_assert(Color::cornflower_blue == Color(100, 149, 237, 255));

// The channels are plain int, so they go to hasChannels as they are. There is no alpha because the
// test that reads the table expects 255 for each row.
struct CssColor {
    const char* keyword;
    int red;
    int green;
    int blue;
};

// The CSS Color Module Level 4 named colors, written down independently of the
// header's hexadecimal values.
const std::vector<CssColor> cssNamedColors = {
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"grey", 128, 128, 128},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgray", 211, 211, 211},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"rebeccapurple", 102, 51, 153},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"slategrey", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
};

// Pairs a member's identifier as text with its value, so that a failure can name the color and the
// text can be looked up among the CSS keywords.
struct NamedColor {
    std::string name;
    Color value;
};

// #member makes text of the same token that Color::member reads, so name and value cannot drift
// apart: NAMED(sky_blue) gives {"sky_blue", Color::sky_blue}, and a misspelt member does not
// compile. The language offers no list of a class's static members, so a new color has to be
// entered here by hand, and the expected total of 151 in the test below rises with it.
#define NAMED(member) NamedColor{#member, Color::member}
const std::vector<NamedColor> namedColors = {
    NAMED(transparent),
    NAMED(silver),
    NAMED(black),
    NAMED(gray),
    NAMED(white),
    NAMED(maroon),
    NAMED(red),
    NAMED(purple),
    NAMED(fuchsia),
    NAMED(magenta),
    NAMED(green),
    NAMED(lime),
    NAMED(olive),
    NAMED(yellow),
    NAMED(navy),
    NAMED(blue),
    NAMED(teal),
    NAMED(aqua),
    NAMED(orange),
    NAMED(mid_gray),
    NAMED(alice_blue),
    NAMED(antique_white),
    NAMED(aquamarine),
    NAMED(azure),
    NAMED(beige),
    NAMED(bisque),
    NAMED(blanched_almond),
    NAMED(blue_violet),
    NAMED(brown),
    NAMED(burly_wood),
    NAMED(cadet_blue),
    NAMED(chart_reuse),
    NAMED(chocolate),
    NAMED(coral),
    NAMED(cornflower_blue),
    NAMED(corn_silk),
    NAMED(crimson),
    NAMED(cyan),
    NAMED(dark_blue),
    NAMED(dark_cyan),
    NAMED(dark_goldenrod),
    NAMED(dark_gray),
    NAMED(dark_green),
    NAMED(dark_grey),
    NAMED(dark_khaki),
    NAMED(dark_magenta),
    NAMED(dark_olivegreen),
    NAMED(dark_orange),
    NAMED(dark_orchid),
    NAMED(dark_red),
    NAMED(dark_salmon),
    NAMED(dark_seagreen),
    NAMED(dark_slateblue),
    NAMED(dark_slategray),
    NAMED(dark_slategrey),
    NAMED(dark_turquoise),
    NAMED(dark_violet),
    NAMED(dark_yellow),
    NAMED(deep_pink),
    NAMED(deep_skyblue),
    NAMED(dim_gray),
    NAMED(dim_grey),
    NAMED(dodger_blue),
    NAMED(firebrick),
    NAMED(floral_white),
    NAMED(forest_green),
    NAMED(gainsboro),
    NAMED(ghost_white),
    NAMED(gold),
    NAMED(goldenrod),
    NAMED(green_yellow),
    NAMED(grey),
    NAMED(honeydew),
    NAMED(hot_pink),
    NAMED(indian_red),
    NAMED(indigo),
    NAMED(ivory),
    NAMED(khaki),
    NAMED(lavender),
    NAMED(lavender_blush),
    NAMED(lawn_green),
    NAMED(lemon_chiffon),
    NAMED(light_blue),
    NAMED(light_coral),
    NAMED(light_cyan),
    NAMED(light_goldenrodyellow),
    NAMED(light_gray),
    NAMED(light_green),
    NAMED(light_grey),
    NAMED(light_pink),
    NAMED(light_salmon),
    NAMED(light_sea_green),
    NAMED(light_sky_blue),
    NAMED(light_slate_gray),
    NAMED(light_slate_grey),
    NAMED(light_steel_blue),
    NAMED(light_yellow),
    NAMED(lime_green),
    NAMED(linen),
    NAMED(medium_aquamarine),
    NAMED(medium_blue),
    NAMED(medium_orchid),
    NAMED(medium_purple),
    NAMED(medium_sea_green),
    NAMED(medium_slate_blue),
    NAMED(medium_spring_green),
    NAMED(medium_turquoise),
    NAMED(medium_violet_red),
    NAMED(midnight_blue),
    NAMED(mint_cream),
    NAMED(misty_rose),
    NAMED(moccasin),
    NAMED(navajo_white),
    NAMED(old_lace),
    NAMED(olivedrab),
    NAMED(orange_red),
    NAMED(orchid),
    NAMED(pale_goldenrod),
    NAMED(pale_green),
    NAMED(pale_turquoise),
    NAMED(pale_violet_red),
    NAMED(papayawhip),
    NAMED(peachpuff),
    NAMED(peru),
    NAMED(pink),
    NAMED(plum),
    NAMED(powder_blue),
    NAMED(rosy_brown),
    NAMED(royal_blue),
    NAMED(saddle_brown),
    NAMED(salmon),
    NAMED(sandy_brown),
    NAMED(sea_green),
    NAMED(sea_shell),
    NAMED(sienna),
    NAMED(sky_blue),
    NAMED(slate_blue),
    NAMED(slate_gray),
    NAMED(slate_grey),
    NAMED(snow),
    NAMED(spring_green),
    NAMED(steel_blue),
    NAMED(tan),
    NAMED(thistle),
    NAMED(tomato),
    NAMED(turquoise),
    NAMED(violet),
    NAMED(wheat),
    NAMED(white_smoke),
    NAMED(yellow_green),
    NAMED(rebecca_purple),
};
#undef NAMED

// The parameter is taken by value because std::erase edits the string in place. Where the
// underscores stand makes no difference: "chart_reuse" becomes "chartreuse" and
// "light_goldenrodyellow" becomes "lightgoldenrodyellow", both CSS keywords.
std::string withoutUnderscores(std::string name) {
    std::erase(name, '_');
    return name;
}

::testing::AssertionResult hasChannels(const Color& color, int red, int green, int blue, int alpha) {
    // Widening to int matters for the failure text, since a byte-sized channel would be streamed
    // as a character and not as a number.
    const auto actual = std::make_tuple(int{color.redChannel}, int{color.greenChannel}, int{color.blueChannel},
                                        int{color.alphaChannel});
    if (actual == std::make_tuple(red, green, blue, alpha)) {
        return ::testing::AssertionSuccess();
    }
    // EXPECT_TRUE prints the message of an AssertionResult, so one failure shows the four channels
    // on both sides, not just the first that differs.
    return ::testing::AssertionFailure() << "got (" << std::get<0>(actual) << ", " << std::get<1>(actual) << ", "
                                         << std::get<2>(actual) << ", " << std::get<3>(actual) << "), expected ("
                                         << red << ", " << green << ", " << blue << ", " << alpha << ")";
}

// A row of colors must be usable as raw pixel memory, with red at the lowest address and alpha
// last, whatever the machine's byte order. The eight values differ from one another, so swapped
// channels would show up in the comparison.
TEST(ColorLayout, ArrayOfColorsIsRowOfRgbaBytes) {
    const std::array<Color, 2> pixels = {Color(1, 2, 3, 4), Color(5, 6, 7, 8)};
    std::array<std::uint8_t, 8> bytes{};
    // Two colors have to fill exactly eight bytes. Padding or an extra field in Color would stop
    // the build here, before the memcpy could copy just a part of the array.
    static_assert(sizeof(pixels) == bytes.size());
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Black and transparent have the same zero color channels and differ in alpha alone, so the last
// check shows that the default alpha is not 0.
TEST(ColorConstruction, DefaultIsOpaqueBlack) {
    EXPECT_TRUE(hasChannels(Color(), 0, 0, 0, 255));
    EXPECT_EQ(Color(), Color::black);
    EXPECT_NE(Color(), Color::transparent);
}

// Four different numbers reveal two swapped channels, which equal numbers would hide.
TEST(ColorConstruction, FourChannelsAreKeptInOrder) {
    EXPECT_TRUE(hasChannels(Color(10, 20, 30, 40), 10, 20, 30, 40));
}

// The argument of the one-value constructor and the channels expected from it.
struct HexCase {
    std::uint32_t value;
    int red, green, blue, alpha;
};

// Up to 0xFFFFFF the value is three channels and alpha becomes 255; above that its lowest byte is
// alpha. So 0x123456 gives 0x12, 0x34, 0x56 and 255, while 0x12345678 gives the same color with
// alpha 0x78. It follows that a color with red 0 and an alpha of its own cannot be written as one
// value and needs the four-channel constructor.
TEST(ColorConstruction, OneValueIsReadByMagnitude) {
    const std::vector<HexCase> cases = {
        {0x000000u, 0, 0, 0, 255},        // opaque black
        {0xFFFFFFu, 255, 255, 255, 255},  // opaque white
        {0x123456u, 0x12, 0x34, 0x56, 255},
        {0xFF000080u, 255, 0, 0, 128},    // above 0xFFFFFF: 0xRRGGBBAA
        {0x12345678u, 0x12, 0x34, 0x56, 0x78},
        {0x1000000u, 1, 0, 0, 0},         // the smallest value read as 0xRRGGBBAA
        {0xFFFFFFFFu, 255, 255, 255, 255},
        // Meant as half-transparent green 0xRRGGBBAA, but the zero red byte
        // makes it small enough to be read as 0xRRGGBB.
        {0x00FF0080u, 255, 0, 128, 255},
    };
    for (const HexCase& c : cases) {
        // The trace adds the value in hexadecimal, as the table writes it, to a failure inside the
        // loop. std::hex affects this message's own stream and not the decimal channels that
        // hasChannels prints.
        SCOPED_TRACE(::testing::Message() << std::hex << "0x" << c.value);
        EXPECT_TRUE(hasChannels(Color(c.value), c.red, c.green, c.blue, c.alpha));
    }
    EXPECT_EQ(Color(0u), Color::black);
    EXPECT_EQ(Color(0xFFFFFFu), Color::white);
    // White is reached by both readings: the shorter value gets alpha 255 added, the longer one
    // carries it in its last byte.
    EXPECT_EQ(Color(0xFFFFFFFFu), Color(0xFFFFFFu));
}

// The entries of others differ from base by one in a single channel, red, green, blue and alpha in
// turn, so a comparison that skipped a channel would fail for the entry that changes it. Both
// operators are written out because EXPECT_EQ and EXPECT_NE would each exercise just one of them.
TEST(ColorEquality, EveryChannelCountsAndNotEqualIsTheNegation) {
    const Color base(10, 20, 30, 40);
    const std::vector<Color> others = {Color(11, 20, 30, 40), Color(10, 21, 30, 40), Color(10, 20, 31, 40),
                                       Color(10, 20, 30, 41)};
    EXPECT_TRUE(base == Color(10, 20, 30, 40));
    EXPECT_FALSE(base != Color(10, 20, 30, 40));
    for (const Color& other : others) {
        EXPECT_FALSE(base == other);
        EXPECT_TRUE(base != other);
    }
}

// Equality compares channels and not visibility: red with alpha 0 differs from transparent, and so
// does black with alpha 1. Code that wants to know whether a color is invisible has to look at
// alphaChannel instead.
TEST(ColorEquality, OnlyTransparentBlackEqualsTransparent) {
    EXPECT_NE(Color(255, 0, 0, 0), Color::transparent);
    EXPECT_NE(Color(0, 0, 0, 1), Color::transparent);
    EXPECT_EQ(Color(0, 0, 0, 0), Color::transparent);
}

// Joins the two tables and checks the match from both sides: a listed member must find its keyword
// and have its value, and at the end no keyword may be left over. Spelling twins such as dark_gray
// and dark_grey have separate keywords, so they do not collide although their values are equal.
TEST(NamedColors, EveryCssNamedColorIsPresentWithItsValue) {
    std::map<std::string, CssColor> cssByKeyword;
    for (const CssColor& css : cssNamedColors) {
        // emplace keeps the first entry of a repeated keyword, so a duplicate row leaves the map
        // smaller than the table and the size check below fails.
        cssByKeyword.emplace(css.keyword, css);
    }
    ASSERT_EQ(cssByKeyword.size(), 148u);

    // These names have no keyword to look up. ColorsWithoutCssCounterpart holds their expected
    // values.
    const std::set<std::string> notInCss = {"transparent", "mid_gray", "dark_yellow"};
    std::set<std::string> memberNames;
    std::set<std::string> keywordsUsed;
    for (const NamedColor& named : namedColors) {
        SCOPED_TRACE(named.name);
        // insert reports false for a name seen before. This comes before the skip below, so the
        // three names without a keyword are counted too: 148 + 3 gives the 151 expected at the
        // end.
        EXPECT_TRUE(memberNames.insert(named.name).second) << "listed twice";
        if (notInCss.contains(named.name)) {
            continue;
        }
        const auto css = cssByKeyword.find(withoutUnderscores(named.name));
        // This must be an ASSERT, which leaves the test, because the next lines dereference css
        // and the end iterator has no element.
        ASSERT_NE(css, cssByKeyword.end()) << "no CSS keyword of that name";
        // Catches two members whose names differ in their underscores alone: dark_blue and a
        // second member darkblue would both claim "darkblue".
        EXPECT_TRUE(keywordsUsed.insert(css->first).second) << "CSS keyword used twice";
        EXPECT_TRUE(hasChannels(named.value, css->second.red, css->second.green, css->second.blue, 255));
    }
    EXPECT_EQ(memberNames.size(), 151u);
    // keywordsUsed holds keys taken from cssByKeyword, so equal sizes mean that no CSS color lacks
    // a member.
    EXPECT_EQ(keywordsUsed.size(), cssByKeyword.size());
}

// Besides the three fixed values, this goes through the whole member table to show that
// transparent is the one listed color whose alpha is not 255.
TEST(NamedColors, ColorsWithoutCssCounterpart) {
    EXPECT_TRUE(hasChannels(Color::transparent, 0, 0, 0, 0));
    EXPECT_TRUE(hasChannels(Color::mid_gray, 106, 108, 110, 255));
    EXPECT_TRUE(hasChannels(Color::dark_yellow, 255, 204, 0, 255));
    for (const NamedColor& named : namedColors) {
        if (named.name != "transparent") {
            EXPECT_EQ(named.value.alphaChannel, 255) << named.name;
        }
    }
}

// Twins are two members for one color, such as aqua and cyan, both 0, 255, 255. mid_gray, at 106,
// 108, 110, is easily taken for gray, which is 128 in its three color channels.
TEST(NamedColors, TwinsCompareEqualAndMidGrayIsNotGray) {
    EXPECT_EQ(Color::aqua, Color::cyan);
    EXPECT_EQ(Color::fuchsia, Color::magenta);
    EXPECT_EQ(Color::gray, Color::grey);
    EXPECT_EQ(Color::dark_slategray, Color::dark_slategrey);
    EXPECT_NE(Color::mid_gray, Color::gray);
}

// The variable got its value through constant initialisation, before dynamic initialisers run. The
// numbers are the aliceblue row of the CSS table with alpha 255.
TEST(NamedColors, ReadableDuringStaticInitialisation) {
    EXPECT_TRUE(hasChannels(colorReadDuringStaticInit, 240, 248, 255, 255));
}

}  // namespace
