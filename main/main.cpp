#include "CommandLine.h"
#include "DrubbWindow.h"
#include "ScriptedRemoval.h"
#include "Utf8Path.h"
#include "Version.h"

#include <SDL_main.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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
// renames this function to SDL_main and SDL's wrapper calls it.
int main(int argc, char* argv[]) {
    const CommandLine commandLine = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::cout << usageText() << std::flush;
        return 0;
    case CommandLine::Action::ShowVersion:
        std::cout << "page-removal " << PAGE_REMOVAL_VERSION << std::endl;
        return 0;
    case CommandLine::Action::UsageError:
        std::cerr << "page-removal: " << commandLine.error << "\n\n" << usageText() << std::flush;
        return 2;
    case CommandLine::Action::RemovePages:
        // No window, and so no display, is needed.
        return runScriptedRemoval({*commandLine.inputFile, *commandLine.outputFile, commandLine.firstPage,
                                   commandLine.lastPage, commandLine.verbose, commandLine.passwordFile},
                                  std::cout, std::cerr);
    case CommandLine::Action::OpenWindow:
        break;
    }

    std::optional<DrubbWindow> window;
    try {
        window.emplace();
        if (commandLine.inputFile) {
            // SDL's wrapper hands the arguments over in UTF-8 where the
            // system's own are not (Windows); elsewhere pathFromUtf8 keeps
            // the bytes of the name as they are.
            window->useInputFile(pathFromUtf8(*commandLine.inputFile));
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
