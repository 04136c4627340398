// The program: reads its command line and hands it to the front end that
// serves it, the window or the command line.
#include "CommandLine.h"
#include "RunCommandLine.h"
#include "RunToolWindow.h"

#include <SDL_main.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

// Where SDL supplies the program's real entry point (Windows), SDL_main.h
// renames this function to SDL_main and SDL's wrapper calls it.
int main(int argc, char* argv[]) {
    const CommandLine commandLine = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (commandLine.action == CommandLine::Action::OpenWindow) {
        return runToolWindow(commandLine.inputFile);
    }
    return runCommandLine(commandLine, std::cout, std::cerr);
}
