// page-removal: the program people run. Serves the command line itself (the
// usage, the version, removals for scripts), loading no window, sound or
// rendering library for it, and hands the window over to the window's
// program (window_main.cpp) with the same command line.
#include "cli/CommandLine.h"
#include "cli/RunCommandLine.h"
#include "engine/LargeMemoryPages.h"
#include "messages/ProgramMessages.h"
#include "system/ProgramFiles.h"
#include "system/ProgramHandover.h"
#include "system/Utf8Console.h"
#include "system/Utf8Path.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace {

// The window's program: beside this one (the build folder; Windows, where
// the programs share one folder), or in the folder for the package's
// helper programs, relative to this one's (bin/../lib/page-removal), so that
// an installation under any prefix finds its own.
std::filesystem::path windowProgram() {
    const std::filesystem::path folder = sys::runningProgramFile().parent_path();
    const std::filesystem::path beside = folder / PAGE_REMOVAL_WINDOW_FILE_NAME;
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) {
        return beside;
    }
    return (folder / PAGE_REMOVAL_HELPERS_FROM_PROGRAM / PAGE_REMOVAL_WINDOW_FILE_NAME).lexically_normal();
}

int openWindow(const std::vector<std::string>& arguments) {
    try {
        const std::filesystem::path program = windowProgram();
        const auto handedOver = sys::handOverTo(program, arguments);
        if (const int* exitStatus = std::get_if<int>(&handedOver)) {
            return *exitStatus;
        }
        std::cerr << messages::cannotOpenWindowMessage(messages::programFailureMessage(
                         sys::utf8FromPath(program), std::get<sys::ProcessFailure>(handedOver)))
                  << std::endl;
        return 1;
    } catch (const std::system_error& error) {
        std::cerr << messages::cannotOpenWindowMessage(error.what()) << std::endl;
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments = sys::programArguments(argc, argv);
    const cli::CommandLine commandLine =
        cli::parseCommandLine(std::vector<std::string>(arguments.begin() + std::min<std::size_t>(arguments.size(), 1),
                                                       arguments.end()));
    if (commandLine.action == cli::CommandLine::Action::openWindow) {
        return openWindow(arguments);
    }
    // One job and the process ends: the faster memory, for the removal.
    if (commandLine.action == cli::CommandLine::Action::removePages) {
        engine::useLargeMemoryPages();
    }
    const sys::Utf8Console console;
    return cli::runCommandLine(commandLine, std::cout, std::cerr);
}
