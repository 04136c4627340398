// page-removal-window: the window's program, which page-removal hands a
// command line that asks for the window (main.cpp), and which the Windows
// Start menu and "Open with" start directly. It serves every other command
// line as page-removal does, so that it does the same whoever starts it.
// Its render worker is a program of its own (preview/RenderWorker.h): the
// window loads nothing of Poppler.
#include "cli/CommandLine.h"
#include "cli/RunCommandLine.h"
#include "gui/RunToolWindow.h"
#include "system/Utf8Console.h"

#include <SDL_main.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// Where SDL supplies the program's real entry point (Windows), SDL_main.h
// renames this function to SDL_main and SDL's wrapper calls it, with the
// arguments in UTF-8.
int main(int argc, char* argv[]) {
#if !defined(_WIN32)
    // The window's class, by which desktops match a window to its menu entry
    // (page-removal.desktop) and icon: SDL takes it from the executable's
    // name, which is this program's, unless told. A class the user set
    // stays.
    ::setenv("SDL_VIDEO_X11_WMCLASS", "page-removal", 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "page-removal", 0);
#endif
    const sys::Utf8Console console;
    const cli::CommandLine commandLine =
        cli::parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (commandLine.action == cli::CommandLine::Action::openWindow) {
        return gui::runToolWindow(commandLine.inputFile);
    }
    return cli::runCommandLine(commandLine, std::cout, std::cerr);
}
