#include "gui/RunToolWindow.h"

#include "gui/ToolWindowLoop.h"
#include "messages/ProgramMessages.h"
#include "system/Utf8Path.h"

#include <exception>
#include <iostream>

namespace gui {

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
    std::optional<ToolWindowLoop> loop;
    try {
        loop.emplace();
        if (inputFile) {
            // SDL's wrapper hands the arguments over in UTF-8 where the
            // system's own are not (Windows); elsewhere pathFromUtf8 keeps
            // the bytes of the name as they are.
            loop->window().useInputFile(sys::pathFromUtf8(*inputFile));
        }
    } catch (const std::exception& error) {
        // Without a window there is nothing to show a message in.
        std::cerr << messages::cannotOpenWindowMessage(onOneLine(error.what())) << std::endl;
        return 1;
    }
    while (!loop->window().should_close()) {
        loop->showFrame();
        loop->waitForNextFrame();
    }
    // The window goes at once. A removal still at work is asked to stop at
    // its next step before anything else (the window's teardown took two
    // seconds under Wine, time enough for the removal to write its output
    // after all), and its output is left as it was; one that has written
    // its output completes it.
    loop->window().stopRemoval();
    loop->window().destroy();
    loop.reset();
    return 0;
}

}  // namespace gui
