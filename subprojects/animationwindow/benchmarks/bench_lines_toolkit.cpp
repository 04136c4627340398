// The lines benchmark's scene (LinesScene.h) drawn by the toolkit:
// draw_line for every line, then next_frame. Run by bench_lines.
#include "AnimationWindow.h"
#include "LinesScene.h"

#include <chrono>
#include <vector>

int main(int, char*[]) {
    using namespace lines_benchmark;
    Vantor::AnimationWindow window(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, "lines benchmark: toolkit");
    window.set_vsync(false);
    const std::vector<Line> lines = sceneLines();

    std::vector<double> frameMilliseconds;
    // Frame 0, outside the measurement, sets up what the renderer keeps.
    for (int frame = 0; frame <= FRAMES; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        for (const Line& line : lines) {
            const Vantor::Color color{line.red, line.green, line.blue, 255};
            window.draw_line({line.x1, line.y1}, {line.x2, line.y2}, color);
        }
        window.next_frame();
        if (frame > 0) {
            frameMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    printMedianFrame(frameMilliseconds);
    return 0;
}
