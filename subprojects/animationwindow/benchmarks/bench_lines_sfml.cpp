// The lines benchmark's scene (LinesScene.h) drawn by SFML, as its programs
// draw lines: each line a pair of vertices drawn as sf::Lines, then
// display() and the window's events. Run by bench_lines.
#include "LinesScene.h"

#include <SFML/Graphics.hpp>

#include <chrono>
#include <vector>

int main() {
    using namespace lines_benchmark;
    sf::RenderWindow window(sf::VideoMode(WINDOW_WIDTH, WINDOW_HEIGHT), "lines benchmark: SFML");
    window.setVerticalSyncEnabled(false);
    const std::vector<Line> lines = sceneLines();

    // Pixel centres, where the toolkit's lines run.
    const auto centre = [](int x, int y) {
        return sf::Vector2f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    };

    std::vector<double> frameMilliseconds;
    for (int frame = 0; frame <= FRAMES; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        window.clear(sf::Color::White);
        for (const Line& line : lines) {
            const sf::Color color(line.red, line.green, line.blue);
            const sf::Vertex ends[2] = {sf::Vertex(centre(line.x1, line.y1), color),
                                        sf::Vertex(centre(line.x2, line.y2), color)};
            window.draw(ends, 2, sf::Lines);
        }
        window.display();
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        if (frame > 0) {
            frameMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    printMedianFrame(frameMilliseconds);
    return 0;
}
