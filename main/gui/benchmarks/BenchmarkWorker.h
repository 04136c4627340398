#pragma once

// The window benchmarks are their own render worker: started with
// preview::RENDER_WORKER_OPTION they serve pictures (their main hands over
// to preview::runRenderWorkerOnStandardStreams), so that no worker program
// need lie beside them.

#include "preview/client/PagePreviews.h"
#include "preview/protocol/RenderProtocol.h"
#include "system/ProgramFiles.h"
#include "system/Utf8Path.h"

namespace bench {

inline preview::PreviewOptions thisProgramAsWorker() {
    preview::PreviewOptions options;
    options.workerCommand = {sys::utf8FromPath(sys::runningProgramFile()), preview::RENDER_WORKER_OPTION};
    return options;
}

}  // namespace bench
