// page-removal-render-worker: the window's render worker (RenderWorker.h), a
// program of its own so that Poppler is loaded only where pages are
// rendered, and the window's libraries never are. Started by the window
// with --render-worker alone; not meant to be run by people.
#include "preview/worker/RenderWorker.h"

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == preview::RENDER_WORKER_OPTION) {
        preview::runRenderWorkerOnStandardStreams();
    }
    std::fputs("page-removal-render-worker: draws pages for the page-removal window, which starts it;\n"
               "run page-removal instead\n",
               stderr);
    return 2;
}
