#pragma once

// Previews of a document's pages for the window: small pictures of the pages
// a removal would take away, and one large picture of the page under the
// pointer. A thread of the service's own asks a render worker process for
// them (RenderClient.h), so that the window's frame loop never waits for the
// PDF library and survives whatever the library does: the frame loop only
// takes finished pictures (takeFinished), which never blocks on the worker.
//
// Memory: the pictures the service holds, finished, cached or on their way,
// take at most PreviewOptions::memoryLimit bytes together, whatever the number of
// pages wanted. Pictures handed out stay counted until the window takes
// them; should it not take them, rendering pauses until it does.

#include "preview/client/PreviewCache.h"
#include "preview/client/PreviewFailure.h"
#include "preview/client/RenderClient.h"
#include "preview/client/RenderProcess.h"
#include "system/Secret.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace preview {

// The box, in pixels, a page is rendered to fit into.
struct PreviewBox {
    int width = 0;
    int height = 0;
    bool operator==(const PreviewBox&) const = default;
};

// Which request a picture answers.
enum class PreviewSize { thumbnail, enlarged };

struct FinishedPreview {
    int page = 0;  // from 1
    PreviewSize size = PreviewSize::thumbnail;
    PreviewBox box;  // the box it was rendered for (as want() made it fit)
    // The picture (shared with the service's cache; never changes), or
    // null when the page has none and `failure` says why.
    std::shared_ptr<const PagePixels> pixels;
    std::optional<PreviewFailure> failure;
};

struct DocumentStatus {
    enum class State { none, opening, open, failed };
    State state = State::none;
    int pageCount = 0;                      // when open
    std::optional<PreviewFailure> failure;  // when failed
};

struct PreviewOptions {
    // The worker to run: program path and arguments.
    std::vector<std::string> workerCommand = renderWorkerBesideThisProgram();
    TimeLimits timeLimits;
    // The bound on the bytes of the pictures the service holds.
    std::size_t memoryLimit = 64 * 1024 * 1024;
    // How long a request for the previous document may still run after
    // setDocument before its worker is stopped and a new one started.
    std::chrono::milliseconds abandonAfter{200};
    // Called whenever finished pictures are added, on the thread that
    // added them (the service's, or want()'s caller's for pictures it
    // had), never under the service's lock; may be empty. For a window
    // that sleeps until something happens, to wake it.
    std::function<void()> onFinished;
};

class PagePreviews {
public:
    // Starts the service's thread, which starts a worker at once, so that
    // no process start lies on the way to the first picture.
    explicit PagePreviews(PreviewOptions options = PreviewOptions());
    // Stops the thread and the worker, without waiting for a page.
    ~PagePreviews();
    PagePreviews(const PagePreviews&) = delete;
    PagePreviews& operator=(const PagePreviews&) = delete;

    // Starts afresh on another document (or the same one with another
    // password; may be empty): wanted pages, cached and finished pictures
    // of the one before are dropped.
    void setDocument(const std::filesystem::path& path, const sys::Secret& password);

    // The pages wanted as thumbnails, most wanted first, each rendered to
    // fit `box`. Replaces the pages wanted before: those not yet rendered
    // are dropped (one being rendered finishes). Each page is delivered by
    // takeFinished once: at once from the cache, or when rendered. Call it
    // when the pages wanted change, not every frame.
    void want(const std::vector<int>& pages, PreviewBox box);

    // The page to show large, rendered before any thumbnail; nullopt for
    // none. Replaces the one asked for before if it is not rendered yet.
    void wantEnlarged(std::optional<int> page, PreviewBox box);

    // The pictures finished since the last call, in the order they were
    // finished. Never waits for the worker.
    std::vector<FinishedPreview> takeFinished();

    DocumentStatus documentStatus() const;

    // What the bound counts now, and the most it has counted.
    std::size_t heldBytes() const;
    std::size_t peakHeldBytes() const;

    // `box` made to fit the limits: at most maxBoxSide a side, and pixels
    // of at most half the memory limit (the aspect ratio kept).
    PreviewBox fitBox(PreviewBox box) const;

private:
    struct Job {
        int page = 0;
        PreviewBox box;
        PreviewSize size = PreviewSize::thumbnail;
    };
    struct Delivery {
        FinishedPreview preview;
        bool pinned = false;  // its picture is pinned in the cache
    };

    void serve();
    void openDocument(std::unique_lock<std::mutex>& lock);
    // The next job to render; jobs whose picture was cached meanwhile are
    // delivered on the way. Locked.
    std::optional<Job> nextJob();
    void putBack(const Job& job);
    void render(std::unique_lock<std::mutex>& lock, const Job& job);
    // Locked: delivery of a cached picture, or of one that is not cached.
    void deliverCached(const Job& job);
    void deliverFailure(const Job& job, PreviewFailure failure);
    // Unlocked: tells the window.
    void announce();

    const PreviewOptions options;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // Incremented by setDocument; work of an older one is dropped.
    std::uint64_t generation = 0;
    std::uint64_t openedGeneration = 0;
    // Whether the thread is running a request for the current generation.
    bool busy = false;
    std::string documentPath;
    sys::Secret documentPassword;
    DocumentStatus status;
    PreviewBox thumbnailBox;
    std::deque<int> thumbnails;
    std::optional<Job> enlarged;
    std::vector<Delivery> finished;
    PreviewCache cache;
    RenderClient client;
    std::thread thread;  // last: starts when everything above is ready
};

}  // namespace preview
