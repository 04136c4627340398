// GUI fonts: each (face, size) is baked once, on first use, and the last
// selection is the GUI's current font, also across frames.
#include "AnimationWindow.h"
#include "internal/FontCache.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::internal::FontCache;

int countOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::string currentFontName() {
    return ImGui::GetFont()->GetDebugName();
}

class AWindow : public ::testing::Test {
protected:
    AnimationWindow window{0, 0, 300, 200, "fonts"};
};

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
        ImGui::SetCurrentContext(context);
        cache.attachRenderer(renderer);
        cache.initialize();
        scratch = fs::temp_directory_path() / ("vantor-font-cache-" + std::to_string(getpid()));
        fs::create_directories(scratch);
    }
    void TearDown() override {
        cache.releaseFonts();
        ImGui::DestroyContext(context);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(sdlWindow);
        fs::remove_all(scratch);
    }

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
    cache.setFont(context, Font::arial, 18);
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
        cache.useFontFile(Font::times, file);
        ::testing::internal::CaptureStdout();
        try {
            cache.setFont(context, Font::times, 20);
            ADD_FAILURE() << "the file was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(cache.bakedFont(Font::times, 20), nullptr);
        EXPECT_EQ(currentFontName(), "LiberationSans-Regular.ttf, 18px") << "the selection is unchanged";
    }
}

TEST_F(ACache, SizeZeroIsAnInvalidArgumentNamingTheSize) {
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(cache.loadFont(context, Font::default_font, 0), std::invalid_argument);
    try {
        cache.setFont(context, Font::arial, 0);
        ADD_FAILURE() << "size 0 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("size of 0"), std::string::npos) << error.what();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(ACache, AFaceWithoutAFileIsOutOfRangeBeforeAnythingIsPrinted) {
    FontCache undiscovered;
    undiscovered.attachRenderer(renderer);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(undiscovered.setFont(context, Font::arial, 18), std::out_of_range);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    undiscovered.setFont(context, Font::default_font, 18);
    EXPECT_EQ(currentFontName(), "built-in font, 18px");
}

TEST_F(ACache, EveryFaceBakesFromItsFile) {
    for (int face = 0; face <= 12; ++face) {
        cache.setFont(context, static_cast<Font>(face), 14);
        ASSERT_NE(cache.bakedFont(static_cast<Font>(face), 14), nullptr);
        EXPECT_EQ(ImGui::GetFont(), cache.bakedFont(static_cast<Font>(face), 14));
    }
}

}  // namespace
