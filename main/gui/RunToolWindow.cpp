#include "RunToolWindow.h"

#include "DrubbWindow.h"
#include "Utf8Path.h"

#include <exception>
#include <iostream>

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

int runToolWindow(const std::optional<std::string>& inputFile) {
    std::optional<DrubbWindow> window;
    try {
        window.emplace();
        if (inputFile) {
            // SDL's wrapper hands the arguments over in UTF-8 where the
            // system's own are not (Windows); elsewhere pathFromUtf8 keeps
            // the bytes of the name as they are.
            window->useInputFile(pathFromUtf8(*inputFile));
        }
    } catch (const std::exception& error) {
        // Without a window there is nothing to show a message in.
        std::cerr << "Cannot open the page removal window: " << onOneLine(error.what()) << std::endl;
        return 1;
    }
    while (!window->should_close()) {
        window->prepareFrame();
        window->next_frame();
    }
    return 0;
}
