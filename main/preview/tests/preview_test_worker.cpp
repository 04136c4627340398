// preview_test_worker [--crash-on PAGE] [--hang-on PAGE]: the render worker,
// serving on its standard streams, that aborts or sleeps for good when asked
// to render page PAGE (from 1).

#include "preview/RenderWorker.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char* argv[]) {
    int crashOn = 0;
    int hangOn = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--crash-on") {
            crashOn = value;
        } else if (option == "--hang-on") {
            hangOn = value;
        }
    }
    preview::RenderWorkerHooks hooks;
    hooks.beforeRender = [=](int pageIndex) {
        if (pageIndex + 1 == crashOn) {
            std::abort();
        }
        if (pageIndex + 1 == hangOn) {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        }
    };
    preview::runRenderWorkerOnStandardStreams(hooks);
}
