#pragma once

// The render worker: page-removal-render-worker (RenderWorkerMain.cpp), a
// program of its own that the window starts with --render-worker, which
// renders pages on request (RenderProtocol.h) until its input ends. A
// program of its own, so that only it loads Poppler. Pages are rendered here and not in the window, so that a
// file that crashes or hangs the PDF library ends or stops only this
// process; the window notices, shows an empty page and starts a new worker.

#include "preview/protocol/RenderProtocol.h"

#include <functional>

namespace preview {

// Test hooks: what the worker does before it renders a page (crashes or
// hangs, in the tests of what the window does when a worker does).
struct RenderWorkerHooks {
    std::function<void(int pageIndex)> beforeRender;
};

// Serves requests read from inputDescriptor, answering on outputDescriptor,
// until the input ends (0) or breaks the protocol (1: garbage, or a write
// fails). Sends its greeting first, once it is ready to render.
int runRenderWorker(int inputDescriptor, int outputDescriptor, const RenderWorkerHooks& hooks = {});

// The worker as the program runs it for --render-worker: requests on
// standard input, answers on standard output. Moves the channel off the
// standard descriptors first, so that nothing a library prints can end up in
// it, and ends with the window. Ends the process when the loop ends, with
// the loop's status.
[[noreturn]] void runRenderWorkerOnStandardStreams(const RenderWorkerHooks& hooks = {});

}  // namespace preview
