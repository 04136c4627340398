#include "DrubbWindow.h"

#include <SDL_main.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The reasons of the toolkit span lines ("...\nError details: ..."); the
// console gets them on one.
std::string onOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

// Where SDL supplies the program's real entry point (Windows), SDL_main.h
// renames this function to SDL_main and SDL's wrapper calls it. The tool
// reads no arguments.
int main([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
    std::optional<DrubbWindow> window;
    try {
        window.emplace();
    } catch (const std::exception& error) {
        // Without a window there is nothing to show a message in.
        std::cerr << "Cannot open the page removal window: " << onOneLine(error.what()) << std::endl;
        return 1;
    }
    while (!window->should_close()) {
        window->drawChosenPaths();
        window->next_frame();
    }
    return 0;
}
