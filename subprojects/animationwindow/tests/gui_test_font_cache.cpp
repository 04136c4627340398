// GUI fonts: each (face, size) is baked once, on first use, and the last
// selection is the GUI's current font, also across frames.
#include "AnimationWindow.h"
#include "internal/FontCache.h"
#include "internal/UniqueTexture.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::internal::FontCache;

// Counts occurrences that do not overlap, since the search goes on behind each match. `part` must
// not be empty, or the search would never advance.
int countOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The name has the form "LiberationSerif-Regular.ttf, 20px", so one comparison checks both the
// file and the size. It needs a current ImGui context.
std::string currentFontName() {
    return ImGui::GetFont()->GetDebugName();
}

class AWindow : public ::testing::Test {
protected:
    AnimationWindow window{0, 0, 300, 200, "fonts"};
};

TEST_F(AWindow, BakesEachFaceAndSizeOnceOnFirstUse) {
    ::testing::internal::CaptureStdout();
    // Serif text is drawn nine times in three frames but in only two sizes, 20 and 24, so the file
    // may be reported just twice.
    for (int frame = 0; frame < 3; ++frame) {
        window.draw_text({10, 10}, "serif", Color::black, 20, Font::times);
        window.draw_text({10, 40}, "serif", Color::black, 20, Font::times);
        window.draw_text({10, 70}, "bigger", Color::black, 24, Font::times);
        window.draw_text({10, 100}, "built in", Color::black, 20, Font::default_font);
        window.next_frame();
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    const std::string line = "Found TTF file: /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf\n";
    EXPECT_EQ(countOccurrences(output, line), 2) << output;
    // The total equals the count for the serif file, so the built-in font reported no file of its
    // own.
    EXPECT_EQ(countOccurrences(output, "Found TTF file: "), 2) << output;
}

TEST_F(AWindow, TheLastSelectionStaysTheCurrentFontUntilTheNext) {
    window.draw_text({10, 10}, "serif", Color::black, 20, Font::times);
    EXPECT_EQ(ImGui::GetFont()->FontSize, 20.0f);
    EXPECT_EQ(currentFontName(), "LiberationSerif-Regular.ttf, 20px");
    window.next_frame();
    EXPECT_EQ(currentFontName(), "LiberationSerif-Regular.ttf, 20px") << "a new frame keeps the selection";

    window.draw_text({10, 10}, "mono", Color::black, 16, Font::courier_bold);
    EXPECT_EQ(currentFontName(), "LiberationMono-Bold.ttf, 16px");
    ::testing::internal::CaptureStdout();
    window.draw_text({10, 40}, "serif", Color::black, 20, Font::times);
    // The file is reported when a font is baked, so empty output means that the earlier result was
    // selected again.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no second bake";
    EXPECT_EQ(currentFontName(), "LiberationSerif-Regular.ttf, 20px");
    window.draw_text({10, 70}, "built in", Color::black, 13, Font::default_font);
    EXPECT_EQ(currentFontName(), "built-in font, 13px");
    EXPECT_EQ(ImGui::GetFont()->FontSize, 13.0f);
}

TEST(FontCacheOfAWindow, ConstructionSelectsTheBuiltInFontAt18WithoutTouchingAFile) {
    ::testing::internal::CaptureStdout();
    AnimationWindow window(0, 0, 200, 100, "built-in font");
    const std::string output = ::testing::internal::GetCapturedStdout();
    // The comparison covers the whole output, so a single report of a font file during
    // construction would fail it.
    EXPECT_EQ(output, "Created an SDL renderer with name: opengl\n");
    EXPECT_EQ(currentFontName(), "built-in font, 18px");
    EXPECT_EQ(ImGui::GetFont()->FontSize, 18.0f);
}

TEST_F(AWindow, TextOfSizeZeroIsRejectedAndTheWindowKeepsWorking) {
    try {
        window.draw_text({10, 10}, "zero", Color::black, 0, Font::arial);
        FAIL() << "size 0 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("size 0"), std::string::npos) << error.what();
    }
    // Drawing and finishing two more frames shows that the rejected call left nothing half done in
    // the window.
    window.draw_text({10, 10}, "fine", Color::black, 12, Font::arial);
    window.next_frame();
    window.next_frame();
}

// A font cache on a renderer of its own, for files that discovery would
// never choose.
class ACache : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sdlWindow = SDL_CreateWindow("font cache", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        context = ImGui::CreateContext();
        // Made current explicitly, because ImGui::GetFont() in the tests reads from the current
        // context.
        ImGui::SetCurrentContext(context);
        // The cache gets its renderer first, and initialize() then gives the faces their files. A
        // cache without that second step knows only the built-in font, as a test below shows.
        cache.attachRenderer(renderer);
        cache.initialize();
        scratch = fs::temp_directory_path() / ("vantor-font-cache-" + std::to_string(getpid()));
        fs::create_directories(scratch);
    }
    void TearDown() override {
        // The cache is a member and outlives TearDown, so its fonts are released here, while the
        // renderer and the context they were made with still exist.
        cache.releaseFonts();
        ImGui::DestroyContext(context);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(sdlWindow);
        fs::remove_all(scratch);
    }

    // Returns the path, so that a table of cases can create its files while it is being filled.
    fs::path writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(scratch / name, std::ios::binary) << bytes;
        return scratch / name;
    }

    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* context = nullptr;
    FontCache cache;
    fs::path scratch;
};

TEST_F(ACache, AFontFileThatCannotBeUsedIsAnErrorNamingTheFile) {
    // Makes a known good selection, which every failing case below must leave in place.
    cache.setFont(context, Font::arial, 18);
    // The truncated file is built with an explicit length of 12, because its bytes contain zeros
    // and a plain C string would end at the first one.
    const struct {
        const char* what;
        fs::path file;
    } cases[] = {
        {"missing", scratch / "missing.ttf"},
        {"a directory", scratch},
        {"empty", writeFile("empty.ttf", "")},
        {"text", writeFile("text.ttf", "this is not a font at all, just some text")},
        {"truncated", writeFile("truncated.ttf", std::string("\0\1\0\0\0\x20\0\0\0\0\0\0", 12))},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        // Points the same face at the next file. As each round asks for the same face and size, a
        // failed result that stayed in the cache would keep the next file from being tried.
        cache.useFontFile(Font::times, file);
        ::testing::internal::CaptureStdout();
        try {
            cache.setFont(context, Font::times, 20);
            ADD_FAILURE() << "the file was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        ::testing::internal::GetCapturedStdout();
        // A failed bake leaves no entry behind, so the lookup finds nothing.
        EXPECT_EQ(cache.bakedFont(Font::times, 20), nullptr);
        EXPECT_EQ(currentFontName(), "LiberationSans-Regular.ttf, 18px") << "the selection is unchanged";
    }
}

TEST_F(ACache, SizeZeroIsAnInvalidArgumentNamingTheSize) {
    ::testing::internal::CaptureStdout();
    // Size 0 is refused for the built-in font as well as for a face with a file, and through
    // loadFont as well as setFont.
    EXPECT_THROW(cache.loadFont(context, Font::default_font, 0), std::invalid_argument);
    try {
        cache.setFont(context, Font::arial, 0);
        ADD_FAILURE() << "size 0 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("size of 0"), std::string::npos) << error.what();
    }
    // Nothing was printed, so the size is checked before any font file is reported.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(ACache, AFaceWithoutAFileIsOutOfRangeBeforeAnythingIsPrinted) {
    // This cache is never initialized, so its faces have no files. The built-in font needs none
    // and still works after the failure.
    FontCache undiscovered;
    undiscovered.attachRenderer(renderer);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(undiscovered.setFont(context, Font::arial, 18), std::out_of_range);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    undiscovered.setFont(context, Font::default_font, 18);
    EXPECT_EQ(currentFontName(), "built-in font, 18px");
}

TEST_F(ACache, EveryFaceBakesFromItsFile) {
    // Walks the faces by their numeric values, 0 to 12. A face added behind them needs a higher
    // limit to be covered.
    for (int face = 0; face <= 12; ++face) {
        cache.setFont(context, static_cast<Font>(face), 14);
        ASSERT_NE(cache.bakedFont(static_cast<Font>(face), 14), nullptr);
        // Selecting and looking up must lead to the same font object, not just to an equal one.
        EXPECT_EQ(ImGui::GetFont(), cache.bakedFont(static_cast<Font>(face), 14));
    }
}

// A glyph's pixel rectangle in a texture of this size, from its UVs.
SDL_Rect glyphRect(const ImFontGlyph& glyph, int width, int height) {
    // UVs are fractions of the texture's size. The float product can land just below a whole
    // number, such as 36.9999 for 37, and truncation would then lose a pixel; rounding restores
    // it. The size comes from the rounded corners.
    const auto x0 = static_cast<int>(std::lround(glyph.U0 * static_cast<float>(width)));
    const auto y0 = static_cast<int>(std::lround(glyph.V0 * static_cast<float>(height)));
    const auto x1 = static_cast<int>(std::lround(glyph.U1 * static_cast<float>(width)));
    const auto y1 = static_cast<int>(std::lround(glyph.V1 * static_cast<float>(height)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// RGBA pixels of a texture, as one row after the other.
struct PixelBlock {
    // The place of the block within its texture; at() takes coordinates of the texture, not of the
    // block.
    SDL_Rect area;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        // For an area at (40, 20) that is 100 wide, at(42, 21) reads index 1 * 100 + 2 = 102.
        // There is no range check, so the point must lie inside the area.
        return pixels[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w) +
                      static_cast<std::size_t>(x - area.x)];
    }
};

// Copies an area of a texture unblended to a target texture and reads it back.
PixelBlock readTexture(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Rect area) {
    PixelBlock block{area, std::vector<std::uint32_t>(static_cast<std::size_t>(area.w) * area.h)};
    // SDL reads pixels back from the current render target and not from an arbitrary texture, so
    // the area is first copied to a target of the same size. The wrapper owns that target for the
    // length of this call.
    const Vantor::internal::UniqueTexture target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, area.w, area.h));
    if (!target) {
        ADD_FAILURE() << "no target texture: " << SDL_GetError();
        return block;
    }
    // Blending would mix the glyphs with whatever the target holds and change their colour and
    // alpha. It is switched off for the copy, and the old mode is put back because the page
    // remains in use.
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blending);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, target.get());
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer, texture, &area, &whole);
    // The read has to come before the target is reset, or it would return the window's pixels. A
    // row is area.w * 4 bytes long, without gaps.
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, block.pixels.data(), area.w * 4), 0)
        << SDL_GetError();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(texture, blending);
    return block;
}

// Whether the glyphs of `font` show on its texture the pixels that the same
// font shows in an atlas of its own.
void expectSameGlyphPixels(SDL_Renderer* renderer, const ImFont& font, const ImFont& reference) {
    // The atlas's texture id holds the SDL texture of the page on which the cache placed this
    // font.
    auto* page = static_cast<SDL_Texture*>(font.ContainerAtlas->TexID);
    int pageWidth = 0;
    int pageHeight = 0;
    ASSERT_EQ(SDL_QueryTexture(page, nullptr, nullptr, &pageWidth, &pageHeight), 0) << SDL_GetError();
    unsigned char* referencePixels = nullptr;
    int referenceWidth = 0;
    int referenceHeight = 0;
    // The pixels belong to the reference atlas and stay valid only as long as it does, so the
    // caller keeps it alive during this call.
    reference.ContainerAtlas->GetTexDataAsRGBA32(&referencePixels, &referenceWidth, &referenceHeight);
    const auto referenceAt = [&](int x, int y) {
        std::uint32_t pixel = 0;
        // The buffer is a plain byte array; copying four bytes avoids reading it through a pointer
        // of another type.
        std::memcpy(&pixel, referencePixels + (static_cast<std::size_t>(y) * referenceWidth + x) * 4, 4);
        return pixel;
    };

    // The loop below uses one index for both glyph lists, so their lengths must agree first.
    ASSERT_EQ(font.Glyphs.Size, reference.Glyphs.Size);
    // Collects the rectangle around all glyphs, so that the page is read back once and not once
    // per glyph.
    SDL_Rect bounds = glyphRect(font.Glyphs[0], pageWidth, pageHeight);
    for (const ImFontGlyph& glyph : font.Glyphs) {
        const SDL_Rect rect = glyphRect(glyph, pageWidth, pageHeight);
        SDL_UnionRect(&bounds, &rect, &bounds);
    }
    // Checked before the copy, because SDL clips a source area to its texture and the pixels would
    // then no longer line up with their coordinates.
    ASSERT_TRUE(bounds.x >= 0 && bounds.y >= 0 && bounds.x + bounds.w <= pageWidth &&
                bounds.y + bounds.h <= pageHeight)
        << "the glyphs lie outside their page";
    const PixelBlock onPage = readTexture(renderer, page, bounds);

    int inked = 0;
    for (int index = 0; index < font.Glyphs.Size; ++index) {
        const ImFontGlyph& glyph = font.Glyphs[index];
        ASSERT_EQ(glyph.Codepoint, reference.Glyphs[index].Codepoint);
        const SDL_Rect rect = glyphRect(glyph, pageWidth, pageHeight);
        const SDL_Rect expected = glyphRect(reference.Glyphs[index], referenceWidth, referenceHeight);
        // The pixel loops walk both images with the size of one glyph, so a difference in size has
        // to stop the test here.
        ASSERT_EQ(rect.w, expected.w) << "glyph " << glyph.Codepoint;
        ASSERT_EQ(rect.h, expected.h) << "glyph " << glyph.Codepoint;
        int differing = 0;
        for (int y = 0; y < rect.h; ++y) {
            for (int x = 0; x < rect.w; ++x) {
                const std::uint32_t wanted = referenceAt(expected.x + x, expected.y + y);
                // Compares colour and alpha together. The two glyphs usually lie at different
                // places in their textures, so each side adds its own corner.
                differing += onPage.at(rect.x + x, rect.y + y) != wanted ? 1 : 0;
                // Counts pixels whose alpha, the top byte here, is not zero. Without the check on
                // the total after the loop, two equally blank textures would pass.
                inked += (wanted >> 24) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "glyph " << glyph.Codepoint << " of " << font.GetDebugName();
    }
    EXPECT_GT(inked, 1000) << font.GetDebugName() << " has hardly any ink";

    // Panels and widgets fill their shapes with the white pixel of the
    // current font's atlas.
    const ImVec2 white = font.ContainerAtlas->TexUvWhitePixel;
    // Truncated and not rounded, so that a point within the pixel gives that pixel: 12.5 belongs
    // to column 12, while rounding would choose 13.
    const SDL_Rect whitePixel{static_cast<int>(white.x * static_cast<float>(pageWidth)),
                              static_cast<int>(white.y * static_cast<float>(pageHeight)), 1, 1};
    EXPECT_EQ(readTexture(renderer, page, whitePixel).pixels.front(), IM_COL32_WHITE) << font.GetDebugName();
}

// Fonts share glyph pages; when one is full the next font goes to a new
// page, and a font larger than a page gets one of its own. Every glyph must
// still find its own pixels there, whatever was placed before it.
TEST_F(ACache, FontsFillGlyphPagesAndEveryGlyphFindsItsPixels) {
    FontCache small(1024);
    small.attachRenderer(renderer);
    small.initialize();
    // The 90-pixel font comes in the middle and two small fonts at the end, so fonts are also
    // placed after the one that gets its own page.
    const std::pair<Font, std::uint32_t> pairs[] = {
        {Font::arial, 40},   {Font::times, 44},       {Font::courier, 48}, {Font::arial_bold, 42},
        {Font::times, 90},   {Font::courier_bold, 46}, {Font::arial, 14},   {Font::times_italic, 20},
    };
    ::testing::internal::CaptureStdout();
    // Every font is baked before the first one is compared, so a later font that overwrote the
    // glyphs of an earlier one would be noticed.
    for (const auto& [face, size] : pairs) {
        small.setFont(context, face, size);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_GE(small.glyphPageCount(), 3u) << "pages fill up, and the large font needs a page of its own";
    // Eight fonts on eight pages would mean that nothing is shared, so the count has to lie
    // between 3 and 7.
    EXPECT_LT(small.glyphPageCount(), std::size(pairs)) << "the fonts share pages";

    for (const auto& [face, size] : pairs) {
        SCOPED_TRACE(std::to_string(size) + "px of " + small.fontPath(face).string());
        // Bakes the same file at the same size with the same glyph ranges, but alone, so the
        // glyphs must match in order, size and pixels. The atlas owns `reference` and therefore
        // has to live until the comparison is done.
        ImFontAtlas referenceAtlas;
        const ImFont* reference =
            referenceAtlas.AddFontFromFileTTF(small.fontPath(face).string().c_str(), static_cast<float>(size), nullptr,
                                              Vantor::internal::textGlyphRanges());
        ASSERT_NE(reference, nullptr);
        ASSERT_TRUE(referenceAtlas.Build());
        expectSameGlyphPixels(renderer, *small.bakedFont(face, size), *reference);
    }
}

}  // namespace
