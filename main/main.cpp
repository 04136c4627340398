// The program: reads its command line and hands it to the front end that
// serves it, the window or the command line, or serves as the window's
// render worker.
#include "CommandLine.h"
#include "RenderWorker.h"
#include "RunCommandLine.h"
#include "RunToolWindow.h"
#include "Utf8Console.h"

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
    const Utf8Console console;
    const CommandLine commandLine = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (commandLine.action == CommandLine::Action::OpenWindow) {
        return runToolWindow(commandLine.inputFile);
    }
    return runCommandLine(commandLine, std::cout, std::cerr);
}
