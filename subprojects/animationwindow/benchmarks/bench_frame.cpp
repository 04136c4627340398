// The cost of a frame's GUI work: recording text panels (draw_text) and the
// frame pass (widget pass, GUI render, present, event pump, clear), for an
// empty frame, 2 texts and 1,000 texts in 10 (face, size) pairs, and 1,000
// texts mixing Latin, Cyrillic and CJK (the CJK from a fallback font).
//
// Presentation is not synchronised to the display here (SDL_RENDER_VSYNC=0),
// so no frame waits for a refresh; the times are the main thread's CPU time
// per frame. The GUI's rasteriser threads (llvmpipe) are not counted.
#include "AnimationWindow.h"
#include "PrivateXServer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;

// Counts the font bakes the window reports on standard output.
class BakeCounter : public std::stringbuf {
public:
    int bakes() const {
        const std::string text = str();
        int count = 0;
        for (std::size_t at = text.find("Found TTF file: "); at != std::string::npos;
             at = text.find("Found TTF file: ", at + 1)) {
            ++count;
        }
        return count;
    }
};

BakeCounter bakeCounter;

struct TextItem {
    Vantor::Point position;
    std::string text;
    std::uint32_t size;
    Font face;
};

// count texts spread over the window, in `pairs` distinct (face, size) pairs:
// interleaved (each text in another pair than the one before) or grouped
// (the texts of one pair after each other, as a table or a list draws them).
std::vector<TextItem> makeTexts(int count, int pairs, bool grouped) {
    std::vector<TextItem> texts;
    const int perPair = count / pairs > 0 ? count / pairs : 1;
    for (int i = 0; i < count; ++i) {
        const int pair = grouped ? (i / perPair) % pairs : i % pairs;
        texts.push_back({{(i * 37) % 700, (i * 23) % 500},
                         "text " + std::to_string(i),
                         static_cast<std::uint32_t>(14 + 2 * (pair / 5)),
                         static_cast<Font>(1 + pair % 5)});
    }
    return texts;
}

// The same, with every text mixing scripts: Latin, Cyrillic and one CJK
// ideograph out of 50, so that a frame's texts use 50 ideographs.
std::vector<TextItem> makeMixedTexts(int count, int pairs) {
    static const char* const ideographs[] = {
        "\u4e00", "\u4e8c", "\u4e09", "\u56db", "\u4e94", "\u516d", "\u4e03", "\u516b", "\u4e5d", "\u5341",
        "\u5831", "\u544a", "\u6587", "\u4ef6", "\u9801", "\u6578", "\u5b57", "\u5716", "\u8868", "\u66f8",
        "\u65e5", "\u6708", "\u5e74", "\u6642", "\u5206", "\u79d2", "\u4eba", "\u5927", "\u5c0f", "\u4e2d",
        "\u4e0a", "\u4e0b", "\u5de6", "\u53f3", "\u524d", "\u5f8c", "\u5165", "\u51fa", "\u958b", "\u9589",
        "\u5c71", "\u5ddd", "\u7530", "\u6728", "\u91d1", "\u571f", "\u6c34", "\u706b", "\u98a8", "\u96e8",
    };
    std::vector<TextItem> texts = makeTexts(count, pairs, false);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i].text = "text \u0442\u0435\u043a\u0441\u0442 " + std::string(ideographs[i % std::size(ideographs)]) +
                        " " + std::to_string(i);
    }
    return texts;
}

AnimationWindow& window() {
    static AnimationWindow instance(0, 0, 800, 600, "frame benchmark");
    return instance;
}

void drawAll(const std::vector<TextItem>& texts) {
    for (const TextItem& item : texts) {
        window().draw_text(item.position, item.text, Color::black, item.size, item.face);
    }
}

// Texts and frame together: what one frame of a program costs.
void BM_TextsAndFrame(benchmark::State& state) {
    const auto texts = makeTexts(static_cast<int>(state.range(0)), 10, state.range(1) != 0);
    drawAll(texts);  // bakes the fonts outside the measurement
    window().next_frame();
    for (auto _ : state) {
        drawAll(texts);
        window().next_frame();
    }
}

// Texts mixing scripts and frame together; the first frame, outside the
// measurement, bakes the characters beyond Latin.
void BM_MixedScriptTextsAndFrame(benchmark::State& state) {
    const auto texts = makeMixedTexts(static_cast<int>(state.range(0)), 10);
    drawAll(texts);
    window().next_frame();
    for (auto _ : state) {
        drawAll(texts);
        window().next_frame();
    }
}

// Only the draw_text calls.
void BM_DrawTextCalls(benchmark::State& state) {
    const auto texts = makeTexts(static_cast<int>(state.range(0)), 10, state.range(1) != 0);
    drawAll(texts);
    window().next_frame();
    for (auto _ : state) {
        drawAll(texts);
        state.PauseTiming();
        window().next_frame();
        state.ResumeTiming();
    }
}

// Only next_frame, with the texts already recorded.
void BM_NextFrame(benchmark::State& state) {
    const auto texts = makeTexts(static_cast<int>(state.range(0)), 10, state.range(1) != 0);
    drawAll(texts);
    window().next_frame();
    for (auto _ : state) {
        state.PauseTiming();
        drawAll(texts);
        state.ResumeTiming();
        window().next_frame();
    }
}

// Arguments: number of texts, grouped (1) or interleaved (0) pairs.
BENCHMARK(BM_TextsAndFrame)
    ->ArgNames({"texts", "grouped"})
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedScriptTextsAndFrame)->ArgNames({"texts"})->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextCalls)
    ->ArgNames({"texts", "grouped"})
    ->Args({2, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextFrame)
    ->ArgNames({"texts", "grouped"})
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A private X server when there is no display to use.
    std::unique_ptr<Vantor::testing::PrivateXServer> privateDisplay;
    if (std::getenv("DISPLAY") == nullptr) {
        privateDisplay = std::make_unique<Vantor::testing::PrivateXServer>();
        setenv("DISPLAY", privateDisplay->display().c_str(), 1);
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    benchmark::Initialize(&argc, argv);
    // The window's own lines go to the bake counter, the figures to the console.
    std::ostream console(std::cout.rdbuf());
    std::cout.rdbuf(&bakeCounter);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&console);
    reporter.SetErrorStream(&console);
    window();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.rdbuf(console.rdbuf());
    std::cout << "Fonts baked: " << bakeCounter.bakes() << " for 10 distinct (face, size) pairs" << std::endl;
    window().destroy();
    SDL_Quit();
    privateDisplay.reset();
    benchmark::Shutdown();
    return 0;
}
