// preview_test_worker [--crash-on PAGE] [--hang-on PAGE] [--hold-while FILE]:
// the render worker, serving on its standard streams, that aborts or sleeps
// for good when asked to render page PAGE (from 1), and renders nothing while
// FILE exists (a test holds the pictures back for as long as it likes, and
// knows the window waits for them meanwhile).

#include "preview/worker/RenderWorker.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

int main(int argc, char* argv[]) {
    int crashOn = 0;
    int hangOn = 0;
    std::filesystem::path holdWhile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--crash-on") {
            crashOn = std::atoi(argv[i + 1]);
        } else if (option == "--hang-on") {
            hangOn = std::atoi(argv[i + 1]);
        } else if (option == "--hold-while") {
            holdWhile = argv[i + 1];
        }
    }
    preview::RenderWorkerHooks hooks;
    hooks.beforeRender = [=](int pageIndex) {
        if (pageIndex + 1 == crashOn) {
            std::abort();
        }
        while (!holdWhile.empty() && std::filesystem::exists(holdWhile)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (pageIndex + 1 == hangOn) {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        }
    };
    preview::runRenderWorkerOnStandardStreams(hooks);
}
