#include "preview/RenderProcess.h"

#include "preview/RenderWorker.h"
#include "system/ProgramFiles.h"
#include "system/Utf8Path.h"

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

}  // namespace preview
