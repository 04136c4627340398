// Text drawing: text panels, their naming per frame, colors and layering.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::testing::countPixels;
using Vantor::testing::rendererOfWindowTitled;

TEST(DrawText, TextDrawnBeforeACoveringRectangleStillShowsOnTop) {
    AnimationWindow window(0, 0, 300, 200, "text on top");
    SDL_Renderer* renderer = rendererOfWindowTitled("text on top");
    ASSERT_NE(renderer, nullptr);
    window.keep_previous_frame(true);
    const Color ink(255, 0, 0, 255);
    const Color cover(0, 0, 255, 255);
    window.draw_text({20, 20}, "MMMM", ink, 30, Font::arial);
    window.draw_rectangle({0, 0}, 300, 200, cover);
    window.next_frame();
    const SDL_Rect textArea{20, 20, 140, 40};
    EXPECT_GT(countPixels(renderer, textArea, ink), 100);
    EXPECT_GT(countPixels(renderer, textArea, cover), 100);
}

struct PlacedText {
    Vantor::Point position;
    std::string text;
    std::uint32_t size;
    Font face;
    SDL_Rect area;  // where its ink may lie
};

std::vector<std::uint32_t> readArea(SDL_Renderer* renderer, SDL_Rect area) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4), 0)
        << SDL_GetError();
    return pixels;
}

// Texts in many fonts share the fonts' textures; drawn in one frame, with
// the font changing from one text to the next and between textures, each
// text must look exactly as it does alone.
TEST(DrawText, TextsInManyFontsInOneFrameLookAsEachDoesAlone) {
    AnimationWindow window(0, 0, 640, 400, "many fonts");
    SDL_Renderer* renderer = rendererOfWindowTitled("many fonts");
    ASSERT_NE(renderer, nullptr);
    window.keep_previous_frame(true);
    const Color paper(255, 255, 255, 255);
    const Color ink(0, 0, 160, 255);
    // The 150px font is larger than a glyph page and gets one of its own.
    const std::vector<PlacedText> texts{
        {{10, 10}, "Serif text", 16, Font::times, {10, 10, 200, 30}},
        {{300, 10}, "Wg", 150, Font::arial_bold, {300, 10, 330, 200}},
        {{10, 60}, "Mono text", 14, Font::courier, {10, 60, 200, 30}},
        {{10, 110}, "Sans italic", 20, Font::arial_italic, {10, 110, 250, 35}},
        {{10, 160}, "Built in", 18, Font::default_font, {10, 160, 200, 30}},
        {{10, 220}, "Bold serif", 28, Font::times_bold, {10, 220, 250, 45}},
        {{10, 300}, "Sans", 16, Font::arial, {10, 300, 200, 30}},
    };
    std::set<ImTextureID> textures;
    const auto drawn = [&](const std::vector<const PlacedText*>& shown) {
        window.draw_rectangle({0, 0}, 640, 400, paper);
        for (const PlacedText* text : shown) {
            window.draw_text(text->position, text->text, ink, text->size, text->face);
            textures.insert(ImGui::GetFont()->ContainerAtlas->TexID);
        }
        window.next_frame();
    };

    std::vector<std::vector<std::uint32_t>> alone;
    for (const PlacedText& text : texts) {
        drawn({&text});
        alone.push_back(readArea(renderer, text.area));
        const int area = text.area.w * text.area.h;
        EXPECT_GT(area - countPixels(renderer, text.area, paper), 40) << text.text << " shows no ink";
    }
    EXPECT_EQ(textures.size(), 2u) << "the small fonts share one texture, the large font has its own";
    std::vector<const PlacedText*> all;
    for (const PlacedText& text : texts) {
        all.push_back(&text);
    }
    drawn(all);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::vector<std::uint32_t> together = readArea(renderer, texts[index].area);
        ASSERT_EQ(together.size(), alone[index].size());
        std::size_t differing = 0;
        for (std::size_t pixel = 0; pixel < together.size(); ++pixel) {
            differing += together[pixel] != alone[index][pixel] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << texts[index].text;
    }
}

// File names and texts in European languages: letters beyond Latin-1 and
// typographic dashes have glyphs of their own, not the '?' of a missing one.
TEST(DrawText, LettersBeyondLatin1AndDashesHaveGlyphs) {
    AnimationWindow window(0, 0, 300, 120, "wider letters");
    SDL_Renderer* renderer = rendererOfWindowTitled("wider letters");
    ASSERT_NE(renderer, nullptr);
    window.keep_previous_frame(true);
    const SDL_Rect area{10, 10, 60, 50};
    const auto look = [&](const std::string& text) {
        window.draw_rectangle({0, 0}, 300, 120, Color::white);
        window.draw_text({10, 10}, text, Color::black, 30, Font::arial);
        window.next_frame();
        return readArea(renderer, area);
    };
    const std::vector<std::uint32_t> missing = look("?");
    for (const std::string text : {"\u00e6", "\u0151", "\u0141", "\u2013", "\u201e", "\u20ac"}) {
        EXPECT_NE(look(text), missing) << text << " is drawn as a missing glyph";
    }
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
            ++length;
        }
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// A window on white paper that shows one text at a time and reads it back.
class TextOnPaper {
public:
    explicit TextOnPaper(const std::string& title) : window(0, 0, 400, 160, title) {
        renderer = rendererOfWindowTitled(title);
        window.keep_previous_frame(true);
    }

    std::vector<std::uint32_t> look(const std::string& text, Font face, std::uint32_t size, SDL_Rect area) {
        window.draw_rectangle({0, 0}, 400, 160, Color::white);
        window.draw_text({area.x, area.y}, text, Color::black, size, face);
        window.next_frame();
        return readArea(renderer, area);
    }

    // The first and last rows with ink, or {-1, -1}.
    std::pair<int, int> inkRows(const std::string& text, Font face, std::uint32_t size, SDL_Rect area) {
        const std::vector<std::uint32_t> pixels = look(text, face, size, area);
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < area.h; ++y) {
            for (int x = 0; x < area.w; ++x) {
                if ((pixels[static_cast<std::size_t>(y * area.w + x)] & 0xFFFFFF) != 0xFFFFFF) {
                    rows = {rows.first < 0 ? y : rows.first, y};
                    break;
                }
            }
        }
        return rows;
    }

    AnimationWindow window;
    SDL_Renderer* renderer = nullptr;
};

// Letters of other scripts come from the face where it has them (Liberation
// has Greek and Cyrillic) and from an installed fallback font where it has
// not (CJK for every face, everything beyond Latin-1 for the built-in font).
TEST(DrawText, EveryCharacterThatAnInstalledFontHasShowsItsGlyphNotTheMissingMark) {
    TextOnPaper paper("scripts");
    ASSERT_NE(paper.renderer, nullptr);
    const SDL_Rect area{10, 10, 60, 50};
    const struct {
        const char* text;
        Font face;
    } cases[] = {
        {"Привет Отчёт", Font::arial},  // Привет Отчёт
        {"Έκθεση", Font::times_bold},                          // Έκθεση
        {"報告世界", Font::arial},                                           // 報告世界
        {"報告", Font::courier_italic},
        {"Отчёт Έκθεση 報", Font::default_font},
    };
    for (const auto& [text, face] : cases) {
        const std::vector<std::uint32_t> missing = paper.look("?", face, 30, area);
        for (const std::string& character : charactersOf(text)) {
            if (character != " ") {
                EXPECT_NE(paper.look(character, face, 30, area), missing)
                    << character << " of " << text << " in face " << static_cast<int>(face) << " shows as '?'";
            }
        }
    }
}

TEST(DrawText, CharactersOfAFallbackFontSitOnTheSameBaseline) {
    TextOnPaper paper("baseline");
    ASSERT_NE(paper.renderer, nullptr);
    const SDL_Rect area{10, 10, 200, 80};
    for (const Font face : {Font::arial, Font::times, Font::default_font}) {
        SCOPED_TRACE("face " + std::to_string(static_cast<int>(face)));
        // "H" stands on the baseline and reaches the cap height; the square
        // CJK glyph spans about the same rows, its bottom a little lower.
        const auto latin = paper.inkRows("H", face, 48, area);
        const auto cjk = paper.inkRows("口", face, 48, area);  // 口
        ASSERT_GE(latin.first, 0);
        ASSERT_GE(cjk.first, 0);
        EXPECT_NEAR(cjk.second, latin.second, 6);
        EXPECT_NEAR(cjk.first, latin.first, 10);
    }
}

TEST(DrawText, AMixedTextKeepsItsLatinPartInTheSelectedFace) {
    TextOnPaper paper("mixed");
    ASSERT_NE(paper.renderer, nullptr);
    for (const Font face : {Font::arial, Font::times_italic, Font::default_font}) {
        SCOPED_TRACE("face " + std::to_string(static_cast<int>(face)));
        const SDL_Rect whole{10, 10, 380, 60};
        paper.look("Report", face, 32, whole);
        const SDL_Rect latinPart{10, 10, static_cast<int>(ImGui::CalcTextSize("Report").x), 60};
        const std::vector<std::uint32_t> alone = paper.look("Report", face, 32, latinPart);
        EXPECT_EQ(paper.look("Report Отчёт 報告", face, 32, latinPart), alone);
        EXPECT_NE(paper.look("Report Отчёт 報告", face, 32, whole),
                  paper.look("Report", face, 32, whole));
    }
}

TEST(DrawText, ACharacterNoInstalledFontHasShowsTheMissingMark) {
    TextOnPaper paper("no font");
    ASSERT_NE(paper.renderer, nullptr);
    const SDL_Rect area{10, 10, 60, 50};
    for (const Font face : {Font::arial, Font::default_font}) {
        const std::vector<std::uint32_t> missing = paper.look("?", face, 30, area);
        // A private-use character and a noncharacter; U+E000 twice, as the
        // second time it is already known to be missing.
        for (const std::string text : {"", "﷐", ""}) {
            EXPECT_EQ(paper.look(text, face, 30, area), missing) << "face " << static_cast<int>(face);
        }
    }
}

}  // namespace
