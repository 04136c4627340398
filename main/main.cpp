// The program: reads its command line and hands it to the front end that
// serves it, the window or the command line, or serves as the window's
// render worker.
#include "cli/CommandLine.h"
#include "cli/RunCommandLine.h"
#include "gui/RunToolWindow.h"
#include "preview/RenderWorker.h"
#include "system/Utf8Console.h"

#include <SDL_main.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

// Where SDL supplies the program's real entry point (Windows), SDL_main.h
// renames this function to SDL_main and SDL's wrapper calls it.
int main(int argc, char* argv[]) {
    // The window renders its page previews in a process of this program of
    // its own (preview/RenderWorker.h), which it starts with this option
    // alone; not meant for people, so not in the usage.
    if (argc == 2 && std::string_view(argv[1]) == preview::RENDER_WORKER_OPTION) {
        preview::runRenderWorkerOnStandardStreams();
    }
    const sys::Utf8Console console;
    const cli::CommandLine commandLine = cli::parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (commandLine.action == cli::CommandLine::Action::openWindow) {
        return gui::runToolWindow(commandLine.inputFile);
    }
    return cli::runCommandLine(commandLine, std::cout, std::cerr);
}
