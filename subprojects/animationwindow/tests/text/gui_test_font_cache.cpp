// GUI fonts: each (face, size) is baked once, on first use, and the last
// selection is the GUI's current font, also across frames.
#include "AnimationWindow.h"
#include "text/FontCache.h"
#include "render/UniqueTexture.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::internal::FontCache;

// Matches do not overlap, because the search goes on behind the last one: "aa" is counted once in
// "aaa". part must not be empty, since the search advances by its length.
int countOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// ImGui answers for its current context, and the name carries both file and size, as in
// "LiberationSerif-Regular.ttf, 20px", so one string comparison checks the whole selection.
std::string currentFontName() {
    return ImGui::GetFont()->GetDebugName();
}

class AWindow : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the window is opened before the test
    // body starts. What its construction prints therefore stays out of the output that the body
    // captures.
    AnimationWindow window{0, 0, 300, 200, "fonts"};
};

// A bake from a file prints a line, so counting lines counts bakes. Over three frames serif at 20
// is drawn six times and serif at 24 three times, yet two lines are expected, one for each size.
TEST_F(AWindow, BakesEachFaceAndSizeOnceOnFirstUse) {
    ::testing::internal::CaptureStdout();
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
    // The count above looks for the serif file and this one for a line about whatever file. Both
    // being 2 means that no other file was baked and that the built-in font printed no such line.
    EXPECT_EQ(countOccurrences(output, "Found TTF file: "), 2) << output;
}

// Follows the selection through a draw, a new frame, a second face and back. ImGui::GetFont is
// read after the draw has returned, so the test fails if draw_text puts an earlier font back when
// it is done.
TEST_F(AWindow, TheLastSelectionStaysTheCurrentFontUntilTheNext) {
    window.draw_text({10, 10}, "serif", Color::black, 20, Font::times);
    EXPECT_EQ(ImGui::GetFont()->FontSize, 20.0f);
    EXPECT_EQ(currentFontName(), "LiberationSerif-Regular.ttf, 20px");
    window.next_frame();
    EXPECT_EQ(currentFontName(), "LiberationSerif-Regular.ttf, 20px") << "a new frame keeps the selection";

    window.draw_text({10, 10}, "mono", Color::black, 16, Font::courier_bold);
    EXPECT_EQ(currentFontName(), "LiberationMono-Bold.ttf, 16px");
    ::testing::internal::CaptureStdout();
    // Serif at 20 was baked at the start of the test, so selecting it again has to be silent
    // although another face was used in between.
    window.draw_text({10, 40}, "serif", Color::black, 20, Font::times);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no second bake";
    EXPECT_EQ(currentFontName(), "LiberationSerif-Regular.ttf, 20px");
    window.draw_text({10, 70}, "built in", Color::black, 13, Font::default_font);
    EXPECT_EQ(currentFontName(), "built-in font, 13px");
    EXPECT_EQ(ImGui::GetFont()->FontSize, 13.0f);
}

// The face is baked in the first frame, and a fallback font supplies characters it lacks. The
// second frame must find them there: it prints nothing, and the font object, its glyph count and
// its texture stay the same, which also rules out a silent rebuild.
TEST_F(AWindow, TheSecondFrameWithTheSameNewCharactersBakesNothing) {
    const std::string text = "\u041e\u0442\u0447\u0451\u0442 \u5831\u544a";  // Отчёт 報告
    ::testing::internal::CaptureStdout();
    window.draw_text({10, 10}, text, Color::black, 20, Font::courier);
    window.next_frame();
    const std::string firstFrame = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOccurrences(firstFrame, "Found fallback font file: "), 1) << firstFrame;
    const ImFont* font = ImGui::GetFont();
    const int glyphs = font->Glyphs.Size;
    const ImTextureID page = font->ContainerAtlas->TexID;

    ::testing::internal::CaptureStdout();
    window.draw_text({10, 10}, text, Color::black, 20, Font::courier);
    window.next_frame();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ImGui::GetFont(), font);
    EXPECT_EQ(font->Glyphs.Size, glyphs);
    EXPECT_EQ(font->ContainerAtlas->TexID, page);
}

// The window is a local here, not the fixture's, so that its construction falls inside the
// capture. Comparing the whole output leaves no room for a line about a font file, and it also
// requires SDL to pick its opengl renderer.
TEST(FontCacheOfAWindow, ConstructionSelectsTheBuiltInFontAt18WithoutTouchingAFile) {
    ::testing::internal::CaptureStdout();
    AnimationWindow window(0, 0, 200, 100, "built-in font");
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "Created an SDL renderer with name: opengl\n");
    EXPECT_EQ(currentFontName(), "built-in font, 18px");
    EXPECT_EQ(ImGui::GetFont()->FontSize, 18.0f);
}

// The rejected call must do more than throw: the draw after it has to succeed in the same frame,
// which would fail if the error left the selection half changed.
TEST_F(AWindow, TextOfSizeZeroIsRejectedAndTheWindowKeepsWorking) {
    try {
        window.draw_text({10, 10}, "zero", Color::black, 0, Font::arial);
        FAIL() << "size 0 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("size 0"), std::string::npos) << error.what();
    }
    window.draw_text({10, 10}, "fine", Color::black, 12, Font::arial);
    // The first call ends the frame in which the draw was rejected, the second ends a complete
    // frame after it.
    window.next_frame();
    window.next_frame();
}

// A font cache on a renderer of its own, for files that discovery would
// never choose.
class ACache : public ::testing::Test {
protected:
    // The order follows the dependencies: the renderer needs its window, and the cache is given
    // the renderer before initialize. The window can stay hidden because the tests read pixels
    // from textures and not from the screen. When an ASSERT fails here, GoogleTest skips the test
    // body but still calls TearDown.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sdlWindow = SDL_CreateWindow("font cache", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        context = ImGui::CreateContext();
        // CreateContext keeps an earlier context current if there is one, so the new one is
        // selected explicitly; ImGui::GetFont in the checks reads the current context.
        ImGui::SetCurrentContext(context);
        cache.attachRenderer(renderer);
        cache.initialize();
        // The process id keeps test programs that run at the same time out of each other's files,
        // and TearDown removes the whole directory.
        scratch = fs::temp_directory_path() / ("vantor-font-cache-" + std::to_string(getpid()));
        fs::create_directories(scratch);
    }
    // Undoes SetUp backwards. The fonts go first, while the context and the renderer still exist:
    // destroying a renderer destroys its textures, and the cache, being a member, outlives this
    // method.
    void TearDown() override {
        cache.releaseFonts();
        ImGui::DestroyContext(context);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(sdlWindow);
        fs::remove_all(scratch);
    }

    // The temporary stream is closed at the end of its statement, so the file is complete when the
    // path is returned. Null bytes survive, because the string is written by its length and in
    // binary mode.
    fs::path writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(scratch / name, std::ios::binary) << bytes;
        return scratch / name;
    }

    // A named pipe that nothing writes to: opening it for reading waits forever.
    fs::path makePipe(const std::string& name) const {
        if (::mkfifo((scratch / name).c_str(), 0600) != 0) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one. GoogleTest reports the exception as a failure of the test.
            throw std::runtime_error("mkfifo failed");
        }
        return scratch / name;
    }

    // These stay null until SetUp reaches them and are released by hand in TearDown.
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* context = nullptr;
    FontCache cache;
    fs::path scratch;
};

// Three things must hold for an unusable file: setFont throws an error that contains its path,
// nothing is stored for times at 20, and arial at 18, selected beforehand, stays the current font.
// The same face and size serve for the whole table, so a failed attempt must not stand in the way
// of the next file.
TEST_F(ACache, AFontFileThatCannotBeUsedIsAnErrorNamingTheFile) {
    cache.setFont(context, Font::arial, 18);
    // The truncated file is given with its length, 12, because a plain C string would end at its
    // first null byte. The pipe checks that the cache does not open whatever path it gets: waiting
    // on it would hang the test.
    const struct {
        const char* what;
        fs::path file;
    } cases[] = {
        {"missing", scratch / "missing.ttf"},
        {"a directory", scratch},
        {"a pipe", makePipe("pipe.ttf")},
        {"empty", writeFile("empty.ttf", "")},
        {"text", writeFile("text.ttf", "this is not a font at all, just some text")},
        {"truncated", writeFile("truncated.ttf", std::string("\0\1\0\0\0\x20\0\0\0\0\0\0", 12))},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        cache.useFontFile(Font::times, file);
        ::testing::internal::CaptureStdout();
        try {
            cache.setFont(context, Font::times, 20);
            // ADD_FAILURE lets the code run on to the end of the capture below. FAIL would leave
            // the test with stdout still captured.
            ADD_FAILURE() << "the file was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(cache.bakedFont(Font::times, 20), nullptr);
        EXPECT_EQ(currentFontName(), "LiberationSans-Regular.ttf, 18px") << "the selection is unchanged";
    }
}

// Both entry points refuse size 0, for the built-in font as well as for a face with a file, and do
// so before something is printed.
TEST_F(ACache, SizeZeroIsAnInvalidArgumentNamingTheSize) {
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(cache.loadFont(context, Font::default_font, 0), std::invalid_argument);
    try {
        cache.setFont(context, Font::arial, 0);
        ADD_FAILURE() << "size 0 was accepted";
    } catch (const std::invalid_argument& error) {
        // The wording "size of 0" belongs to the cache. The window test above looks for "size 0",
        // which this text does not contain, so changing either message breaks its own test.
        EXPECT_NE(std::string(error.what()).find("size of 0"), std::string::npos) << error.what();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(ACache, AFaceWithoutAFileIsOutOfRangeBeforeAnythingIsPrinted) {
    // This cache gets a renderer but no initialize, unlike the fixture's, so it has no file for
    // arial. As a local it is destroyed before TearDown destroys the renderer it was given.
    FontCache undiscovered;
    undiscovered.attachRenderer(renderer);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(undiscovered.setFont(context, Font::arial, 18), std::out_of_range);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The built-in font needs no file, so it must work on the same cache, even after the failed
    // selection.
    undiscovered.setFont(context, Font::default_font, 18);
    EXPECT_EQ(currentFontName(), "built-in font, 18px");
}

TEST_F(ACache, EveryFaceBakesFromItsFile) {
    // The numbers 0 to 12 are cast to Font, so this relies on the faces having consecutive values;
    // a face with a higher value is not covered until the bound is raised.
    for (int face = 0; face <= 12; ++face) {
        cache.setFont(context, static_cast<Font>(face), 14);
        ASSERT_NE(cache.bakedFont(static_cast<Font>(face), 14), nullptr);
        EXPECT_EQ(ImGui::GetFont(), cache.bakedFont(static_cast<Font>(face), 14));
    }
}

// A glyph's pixel rectangle in a texture of this size, from its UVs.
SDL_Rect glyphRect(const ImFontGlyph& glyph, int width, int height) {
    // UVs are fractions of the texture's size. The product can land slightly below a whole number,
    // so it is rounded: a left edge at pixel 37 that comes out as 36.9999 gives 37, where
    // truncation would give 36. With a right edge at 45 the width is 45 - 37 = 8.
    const auto x0 = static_cast<int>(std::lround(glyph.U0 * static_cast<float>(width)));
    const auto y0 = static_cast<int>(std::lround(glyph.V0 * static_cast<float>(height)));
    const auto x1 = static_cast<int>(std::lround(glyph.U1 * static_cast<float>(width)));
    const auto y1 = static_cast<int>(std::lround(glyph.V1 * static_cast<float>(height)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// RGBA pixels of a texture, as one row after the other.
struct PixelBlock {
    // The block's place in the texture it was read from.
    SDL_Rect area;
    std::vector<std::uint32_t> pixels;

    // Takes coordinates of the whole texture and subtracts the block's corner: with an area at
    // (100, 50) that is 20 wide, at(103, 52) reads index 2 * 20 + 3 = 43. The position must lie
    // inside the area, as nothing checks it.
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w) +
                      static_cast<std::size_t>(x - area.x)];
    }
};

// Copies an area of a texture unblended to a target texture and reads it back.
PixelBlock readTexture(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Rect area) {
    PixelBlock block{area, std::vector<std::uint32_t>(static_cast<std::size_t>(area.w) * area.h)};
    const Vantor::internal::UniqueTexture target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, area.w, area.h));
    if (!target) {
        ADD_FAILURE() << "no target texture: " << SDL_GetError();
        return block;
    }
    // Blending would mix the glyphs with what the target holds and change their colors and alpha.
    // The texture belongs to the caller, so its mode is remembered and put back after the copy.
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blending);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // SDL_RenderReadPixels reads the current render target, so the copy has to be made, and read,
    // while this texture is selected. Source and target areas have the same size, which keeps the
    // copy free of scaling.
    SDL_SetRenderTarget(renderer, target.get());
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer, texture, &area, &whole);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, block.pixels.data(), area.w * 4), 0)
        << SDL_GetError();
    // Makes the window the render target again before the temporary texture goes out of scope, so
    // later drawing does not aim at a texture that is gone.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(texture, blending);
    return block;
}

// Whether the glyphs of `font` show on its texture the pixels that the same
// font shows in an atlas of its own.
void expectSameGlyphPixels(SDL_Renderer* renderer, const ImFont& font, const ImFont& reference) {
    auto* page = static_cast<SDL_Texture*>(font.ContainerAtlas->TexID);
    int pageWidth = 0;
    int pageHeight = 0;
    ASSERT_EQ(SDL_QueryTexture(page, nullptr, nullptr, &pageWidth, &pageHeight), 0) << SDL_GetError();
    unsigned char* referencePixels = nullptr;
    int referenceWidth = 0;
    int referenceHeight = 0;
    // The reference needs no texture: ImGui returns a pointer to pixels that its atlas owns, so
    // nothing is freed here and the atlas must outlive the comparison.
    reference.ContainerAtlas->GetTexDataAsRGBA32(&referencePixels, &referenceWidth, &referenceHeight);
    const auto referenceAt = [&](int x, int y) {
        std::uint32_t pixel = 0;
        // Four bytes are copied into an integer in memory order, the order in which readTexture
        // gets its pixels too, so the two can be compared as whole numbers.
        std::memcpy(&pixel, referencePixels + (static_cast<std::size_t>(y) * referenceWidth + x) * 4, 4);
        return pixel;
    };

    // Equal counts, together with the lookup of each reference glyph below, show that the font has
    // neither missing nor surplus glyphs.
    ASSERT_EQ(font.Glyphs.Size, reference.Glyphs.Size);
    ASSERT_GT(font.Glyphs.Size, 0);
    // One box around the font's glyphs is read back in a single step, instead of making a target
    // texture for each glyph. It starts from the first glyph, hence the check above that there is
    // one.
    SDL_Rect bounds = glyphRect(font.Glyphs[0], pageWidth, pageHeight);
    for (const ImFontGlyph& glyph : font.Glyphs) {
        const SDL_Rect rect = glyphRect(glyph, pageWidth, pageHeight);
        SDL_UnionRect(&bounds, &rect, &bounds);
    }
    // SDL would clip a copy that reaches beyond the texture, and the comparison would then blame
    // pixels for what is really a wrong position.
    ASSERT_TRUE(bounds.x >= 0 && bounds.y >= 0 && bounds.x + bounds.w <= pageWidth &&
                bounds.y + bounds.h <= pageHeight)
        << "the glyphs lie outside their page";
    const PixelBlock onPage = readTexture(renderer, page, bounds);

    int inked = 0;
    for (const ImFontGlyph& wantedGlyph : reference.Glyphs) {
        // Glyphs are matched by codepoint because their order may differ between the two fonts.
        // The lookup without fallback returns null for a missing glyph, where the ordinary one
        // would return a substitute.
        const ImFontGlyph* found = font.FindGlyphNoFallback(static_cast<ImWchar>(wantedGlyph.Codepoint));
        ASSERT_NE(found, nullptr) << "no glyph " << wantedGlyph.Codepoint;
        const ImFontGlyph& glyph = *found;
        EXPECT_EQ(glyph.X0, wantedGlyph.X0) << "glyph " << glyph.Codepoint;
        EXPECT_EQ(glyph.Y0, wantedGlyph.Y0) << "glyph " << glyph.Codepoint;
        EXPECT_EQ(glyph.AdvanceX, wantedGlyph.AdvanceX) << "glyph " << glyph.Codepoint;
        const SDL_Rect rect = glyphRect(glyph, pageWidth, pageHeight);
        // Each rectangle is computed with the size of its own texture, as the glyph sits in
        // different places in the two. A glyph at (300, 40) on the page and at (5, 60) in the
        // reference has its pixel (2, 3) compared at (302, 43) and (7, 63).
        const SDL_Rect expected = glyphRect(wantedGlyph, referenceWidth, referenceHeight);
        ASSERT_EQ(rect.w, expected.w) << "glyph " << glyph.Codepoint;
        ASSERT_EQ(rect.h, expected.h) << "glyph " << glyph.Codepoint;
        int differing = 0;
        for (int y = 0; y < rect.h; ++y) {
            for (int x = 0; x < rect.w; ++x) {
                const std::uint32_t wanted = referenceAt(expected.x + x, expected.y + y);
                differing += onPage.at(rect.x + x, rect.y + y) != wanted ? 1 : 0;
                inked += (wanted >> 24) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "glyph " << glyph.Codepoint << " of " << font.GetDebugName();
    }
    // Two blank textures would match perfectly, so a minimum of visible pixels shows that real
    // glyphs were compared.
    EXPECT_GT(inked, 1000) << font.GetDebugName() << " has hardly any ink";

    // Panels and widgets fill their shapes with the white pixel of the
    // current font's atlas.
    const ImVec2 white = font.ContainerAtlas->TexUvWhitePixel;
    // ImGui points this UV at the middle of the white pixel, so truncating gives the pixel itself:
    // 10.5 becomes 10, where rounding could give its neighbour.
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
    // arial and times appear at two sizes, which count as separate fonts. The 90px font stands in
    // the middle so that others are still placed after it.
    const std::pair<Font, std::uint32_t> pairs[] = {
        {Font::arial, 40},   {Font::times, 44},       {Font::courier, 48}, {Font::arial_bold, 42},
        {Font::times, 90},   {Font::courier_bold, 46}, {Font::arial, 14},   {Font::times_italic, 20},
    };
    ::testing::internal::CaptureStdout();
    for (const auto& [face, size] : pairs) {
        small.setFont(context, face, size);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_GE(small.glyphPageCount(), 3u) << "pages fill up, and the large font needs a page of its own";
    EXPECT_LT(small.glyphPageCount(), std::size(pairs)) << "the fonts share pages";

    // The comparison waits until the last font is placed, so damage that a later font does to the
    // pixels of an earlier one is seen as well.
    for (const auto& [face, size] : pairs) {
        SCOPED_TRACE(std::to_string(size) + "px of " + small.fontPath(face).string());
        // Plain ImGui bakes the same file, size and character ranges into a fresh atlas, which
        // gives the expected pixels without the cache's page handling.
        ImFontAtlas referenceAtlas;
        const ImFont* reference =
            referenceAtlas.AddFontFromFileTTF(small.fontPath(face).string().c_str(), static_cast<float>(size), nullptr,
                                              Vantor::internal::textGlyphRanges());
        ASSERT_NE(reference, nullptr);
        ASSERT_TRUE(referenceAtlas.Build());
        expectSameGlyphPixels(renderer, *small.bakedFont(face, size), *reference);
    }
}

// Characters beyond the first bake are added when a text first needs them,
// once per pair, with the small script around them; the fallback font that
// serves some is reported once, not once per pair.
TEST_F(ACache, CharactersAreAddedOnceWhenFirstNeeded) {
    const std::string cyrillic = "\u041f\u0440\u0438\u0432\u0435\u0442";  // Привет
    const std::string cjk = "\u5831\u544a";                                 // 報告
    // The expected numbers are running totals. Cyrillic and CJK arrive in one call and count once;
    // the repeat, the letters already present and the character no font has leave the total at 1.
    // Size 24 needs the ideographs for itself and makes it 2, and Greek at size 20 makes it 3.
    const struct {
        std::uint32_t size;
        std::string text;
        std::size_t additions;  // so far
    } steps[] = {
        {20, "Latin only, and Latin-1: \u00e6\u00f8", 0},
        {20, cyrillic + " " + cjk, 1},
        {20, cyrillic + " " + cjk, 1},
        {20, "\u041e\u0442\u0447\u0451\u0442", 1},  // Отчёт: the Cyrillic letters came with Привет
        {20, "\ue000", 1},                          // no font has it: nothing to bake
        {20, "\ue000 " + cjk, 1},
        {24, cjk, 2},
        {20, "\u0388\u03ba\u03b8\u03b5\u03c3\u03b7", 3},  // Έκθεση
    };
    ::testing::internal::CaptureStdout();
    for (const auto& [size, text, additions] : steps) {
        cache.setFontFor(context, Font::arial, size, text);
        EXPECT_EQ(cache.glyphAdditionCount(), additions) << text << " at " << size << "px";
        EXPECT_EQ(ImGui::GetFont(), cache.bakedFont(Font::arial, size));
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    // The two lines are arial at 20 and at 24. Adding glyphs to a baked font must not announce its
    // file again.
    EXPECT_EQ(countOccurrences(output, "Found TTF file: "), 2) << output;
    EXPECT_EQ(countOccurrences(output, "Found fallback font file: /usr/share/fonts/truetype/wqy/wqy-microhei.ttc\n"), 1)
        << output;
    // U+0460 occurs in none of the texts above, so finding it shows that an addition brings the
    // surrounding script and not just the requested letters.
    for (const char* character : {"\u041f", "\u0451", "\u0460", "\u03b8", "\u5831"}) {
        unsigned int codepoint = 0;
        ImTextCharFromUtf8(&codepoint, character, character + std::strlen(character));
        EXPECT_NE(cache.bakedFont(Font::arial, 20)->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)), nullptr)
            << character;
    }
}

// Added glyphs go to the page their font is drawn from; when it is full the
// font moves, with every glyph it has, to another page.
TEST_F(ACache, AFontWhosePageFillsUpMovesWithAllItsGlyphs) {
    FontCache small(1024);
    small.attachRenderer(renderer);
    small.initialize();
    ::testing::internal::CaptureStdout();
    small.setFont(context, Font::arial, 40);
    // This pointer is used until the end of the test, so the font has to keep its address when it
    // moves; the move shows in the texture of its atlas.
    const ImFont* font = small.bakedFont(Font::arial, 40);
    const ImTextureID firstPage = font->ContainerAtlas->TexID;
    std::vector<ImWchar> added;
    // One ideograph at a time, until the font has moved, and two more after.
    int afterMove = 0;
    // At most 256 ideographs are tried, so a page that does not fill ends the loop and fails the
    // assertion below. afterMove counts the rounds that end on another page, including the one
    // that moves the font, so one further character is added to the new page before the loop
    // stops.
    for (ImWchar ideograph = 0x4E00; afterMove < 2 && ideograph < 0x4F00; ++ideograph) {
        char text[8] = {};
        ImTextStrToUtf8(text, sizeof text, &ideograph, &ideograph + 1);
        small.setFontFor(context, Font::arial, 40, text);
        // A character for which no glyph arrived is left out, so the reference is asked for the
        // same set.
        if (font->FindGlyphNoFallback(ideograph) != nullptr) {
            added.push_back(ideograph);
        }
        afterMove += font->ContainerAtlas->TexID != firstPage ? 1 : 0;
    }
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(afterMove, 2) << "the page never filled";
    EXPECT_EQ(small.glyphPageCount(), 2u);

    // The same characters baked in one go, the ideographs from the fallback
    // font merged into the face.
    ImFontAtlas referenceAtlas;
    const std::string face = small.fontPath(Font::arial).string();
    ImFont* reference =
        referenceAtlas.AddFontFromFileTTF(face.c_str(), 40, nullptr, Vantor::internal::textGlyphRanges());
    ASSERT_NE(reference, nullptr);
    // ImGui wants pairs of first and last character, ended by a zero: two ideographs give {0x4E00,
    // 0x4E00, 0x4E01, 0x4E01, 0}. It keeps the pointer and reads the list in Build, so the vector
    // has to live until then.
    std::vector<ImWchar> ranges;
    for (const ImWchar ideograph : added) {
        ranges.insert(ranges.end(), {ideograph, ideograph});
    }
    ranges.push_back(0);
    ImFontConfig merged;
    // Merging adds the glyphs to the font added last, so the face has to come first, and reference
    // then holds both sets.
    merged.MergeMode = true;
    ASSERT_NE(referenceAtlas.AddFontFromFileTTF("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 40, &merged,
                                                ranges.data()),
              nullptr);
    ASSERT_TRUE(referenceAtlas.Build());
    expectSameGlyphPixels(renderer, *font, *reference);
}

}  // namespace
