/*
 * Builds the command that starts the render worker: the program's path, then the option. One
 * function names the file beside the running program; the other begins with that answer and
 * changes only the path when no such file exists.
 */
#include "preview/client/RenderProcess.h"

#include "preview/protocol/RenderProtocol.h"
#include "system/ProgramFiles.h"
#include "system/Utf8Path.h"

#include <filesystem>
#include <system_error>

namespace preview {

std::vector<std::string> renderWorkerBesideThisProgram() {
    std::filesystem::path folder;
    try {
        folder = sys::runningProgramFile().parent_path();
    } catch (const std::system_error&) {
        return {};  // no worker to start: the window shows no pictures
    }
    return {sys::utf8FromPath(folder / PAGE_REMOVAL_RENDER_WORKER_FILE_NAME), RENDER_WORKER_OPTION};
}

std::vector<std::string> renderWorkerOfTheTool() {
    std::vector<std::string> command = renderWorkerBesideThisProgram();
    if (command.empty()) {
        return command;
    }
    std::error_code ignored;
    // With an error code exists does not throw, and a failed look counts as a missing file. The
    // path put in instead is not checked.
    if (!std::filesystem::exists(sys::pathFromUtf8(command.front()), ignored)) {
        const std::filesystem::path folder = sys::runningProgramFile().parent_path();
        command.front() = sys::utf8FromPath(
            (folder / PAGE_REMOVAL_HELPERS_FROM_PROGRAM / PAGE_REMOVAL_RENDER_WORKER_FILE_NAME).lexically_normal());
    }
    return command;
}

}  // namespace preview
