/*
 * Callers replace a list of wanted pages under one mutex, and a single thread works through it,
 * sending one request at a time to the render client with the mutex released. Rendered pictures,
 * and the failures rendering returns, go into the cache and then into the finished list, where a
 * pin keeps them from eviction until takeFinished. A generation number, raised by setDocument,
 * lets the thread notice after a request that its result belongs to an earlier document. Requests
 * answered from the cache skip the thread and are delivered by the caller itself.
 */
#include "preview/client/PagePreviews.h"

#include "preview/protocol/RenderProtocol.h"
#include "system/Utf8Path.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace preview {

PagePreviews::PagePreviews(PreviewOptions givenOptions)
    : options(std::move(givenOptions)),
      cache(options.memoryLimit),
      client(options.workerCommand, options.timeLimits),
      thread([this] { serve(); }) {}

PagePreviews::~PagePreviews() {
    {
        // Set under the mutex so that the thread cannot check the flag, miss the notification and
        // then sleep for good. The thread also clears the cut-off under this mutex after checking
        // the flag, so it cannot undo the cut-off made below.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    client.cutShort(Clock::now());
    wake.notify_all();
    thread.join();
}

PreviewBox PagePreviews::fitBox(PreviewBox box) const {
    box.width = std::clamp(box.width, 0, maxBoxSide);
    box.height = std::clamp(box.height, 0, maxBoxSide);
    const double bytes = 4.0 * box.width * box.height;
    // The overhead comes off because reserving adds it again; a box that passes here therefore
    // asks for no more than the cache's largest picture. The sizes are doubles, as the product of
    // two sides could overflow an int.
    const double largest = static_cast<double>(cache.largestPicture() - PreviewCache::entryOverhead);
    if (bytes > largest) {
        // Area grows with the square of the scale: at four times the allowed bytes the scale is
        // 0.5, which halves both sides and quarters the bytes. The casts round down, so the result
        // stays within the bound.
        const double scale = std::sqrt(largest / bytes);
        box.width = static_cast<int>(box.width * scale);
        box.height = static_cast<int>(box.height * scale);
    }
    return box;
}

void PagePreviews::setDocument(const std::filesystem::path& path, const sys::Secret& password) {
    {
        const std::lock_guard lock(mutex);
        // From here serve() finds openedGeneration behind and opens the new document before it
        // takes a job.
        ++generation;
        documentPath = sys::utf8FromPath(path);
        documentPassword = password;
        status = {DocumentStatus::State::opening, 0, std::nullopt};
        thumbnails.clear();
        enlarged.reset();
        finished.clear();
        // Pinned entries go too. That is sound because the deliveries that would have unpinned
        // them were dropped in the same locked section.
        cache.clear();
        if (busy) {
            // Let a page of the old document that is nearly done finish
            // (the worker stays); stop one that is not.
            client.cutShort(Clock::now() + options.abandonAfter);
        }
    }
    wake.notify_all();
}

void PagePreviews::want(const std::vector<int>& pages, PreviewBox box) {
    box = fitBox(box);
    bool delivered = false;
    {
        const std::lock_guard lock(mutex);
        thumbnailBox = box;
        thumbnails.clear();
        if (box.width > 0 && box.height > 0) {
            std::unordered_set<int> seen;
            std::vector<int> unique;
            for (const int page : pages) {
                if (seen.insert(page).second) {
                    unique.push_back(page);
                }
            }
            // The first wanted is the most recently wanted, and goes last.
            for (auto page = unique.rbegin(); page != unique.rend(); ++page) {
                // Wanted pages 5, 6, 7 are touched as 7, 6, 5, so page 5 ends up most recent and
                // is the last of them to be evicted. This comes before any delivery or rendering,
                // which might need room.
                cache.touch({*page, box.width, box.height});
            }
            for (const int page : unique) {
                const Job job{page, box, PreviewSize::thumbnail};
                if (cache.find({page, box.width, box.height})) {
                    deliverCached(job);
                    delivered = true;
                } else {
                    thumbnails.push_back(page);
                }
            }
        }
    }
    wake.notify_all();
    if (delivered) {
        announce();
    }
}

// An empty page, or a box with a zero side, just withdraws the pending request. A picture already
// being rendered still arrives.
void PagePreviews::wantEnlarged(std::optional<int> page, PreviewBox box) {
    box = fitBox(box);
    bool delivered = false;
    {
        const std::lock_guard lock(mutex);
        enlarged.reset();
        if (page && box.width > 0 && box.height > 0) {
            const Job job{*page, box, PreviewSize::enlarged};
            if (cache.find({*page, box.width, box.height})) {
                cache.touch({*page, box.width, box.height});
                deliverCached(job);
                delivered = true;
            } else {
                enlarged = job;
            }
        }
    }
    wake.notify_all();
    if (delivered) {
        announce();
    }
}

std::vector<FinishedPreview> PagePreviews::takeFinished() {
    std::vector<FinishedPreview> taken;
    {
        const std::lock_guard lock(mutex);
        if (finished.empty()) {
            return taken;
        }
        taken.reserve(finished.size());
        for (Delivery& delivery : finished) {
            // Failures that never entered the cache hold no pin. For the others, the box is the
            // fitted one the picture was cached under, so the key matches.
            if (delivery.pinned) {
                const PreviewBox box = delivery.preview.box;
                cache.unpin({delivery.preview.page, box.width, box.height});
            }
            taken.push_back(std::move(delivery.preview));
        }
        finished.clear();
    }
    // Rendering may have waited for room that the pictures just taken free.
    wake.notify_all();
    return taken;
}

DocumentStatus PagePreviews::documentStatus() const {
    const std::lock_guard lock(mutex);
    return status;
}

std::size_t PagePreviews::heldBytes() const {
    const std::lock_guard lock(mutex);
    return cache.heldBytes();
}

std::size_t PagePreviews::peakHeldBytes() const {
    const std::lock_guard lock(mutex);
    return cache.peakBytes();
}

void PagePreviews::serve() {
    // Started before any document is known: the window can have it running
    // while the user picks a file.
    client.prepare();
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Both counters start at 0, so nothing is opened before the first setDocument.
        if (openedGeneration != generation) {
            openDocument(lock);
            continue;
        }
        const auto job = nextJob();
        if (!job) {
            // Waits without a predicate: after any wake-up, spurious or not, the loop looks at all
            // the state again.
            wake.wait(lock);
            continue;
        }
        if (status.state == DocumentStatus::State::failed) {
            // The failure is present here, since openDocument sets it whenever it sets this state.
            deliverFailure(*job, *status.failure);
        } else if (status.state != DocumentStatus::State::open) {
            // No document yet: a want() before setDocument.
            deliverFailure(*job, PreviewFailure::cannotOpen);
        } else if (job->page < 1 || job->page > status.pageCount) {
            deliverFailure(*job, PreviewFailure::noSuchPage);
        } else {
            render(lock, *job);
            continue;
        }
        lock.unlock();
        announce();
        lock.lock();
    }
}

void PagePreviews::openDocument(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t opening = generation;
    // Copied while locked, because setDocument may replace both while the request runs unlocked.
    const std::string path = documentPath;
    sys::Secret password = documentPassword;
    busy = true;
    client.clearCutOff();
    lock.unlock();
    const auto opened = client.open(path, password);
    password.clear();
    lock.lock();
    busy = false;
    if (opening != generation) {
        return;  // superseded while it opened; the next round opens the new one
    }
    // Set after a failed open as well, so a document that cannot be opened is not tried again
    // until the next setDocument.
    openedGeneration = opening;
    if (const int* pages = std::get_if<int>(&opened)) {
        status = {DocumentStatus::State::open, *pages, std::nullopt};
    } else {
        status = {DocumentStatus::State::failed, 0, std::get<PreviewFailure>(opened)};
    }
}

std::optional<PagePreviews::Job> PagePreviews::nextJob() {
    for (;;) {
        std::optional<Job> job;
        if (enlarged) {
            job = enlarged;
            enlarged.reset();
        } else if (!thumbnails.empty()) {
            job = Job{thumbnails.front(), thumbnailBox, PreviewSize::thumbnail};
            thumbnails.pop_front();
        } else {
            return std::nullopt;
        }
        // The same page and box may have been rendered since the job was queued, for instance as
        // the other size.
        if (!cache.find({job->page, job->box.width, job->box.height})) {
            return job;
        }
        deliverCached(*job);
    }
}

void PagePreviews::putBack(const Job& job) {
    if (job.size == PreviewSize::enlarged) {
        if (!enlarged) {
            enlarged = job;
        }
    } else if (job.box == thumbnailBox) {
        // Goes to the front, where nextJob took it from, so the page keeps its turn.
        thumbnails.push_front(job.page);
    }
}

void PagePreviews::render(std::unique_lock<std::mutex>& lock, const Job& job) {
    // Reserves four bytes a pixel for the whole box, 69,696 for 132 x 132, before the picture's
    // real size is known. insert() later swaps this for the actual size.
    const std::size_t reserved = std::size_t{4} * static_cast<std::size_t>(job.box.width) *
                                 static_cast<std::size_t>(job.box.height);
    if (!cache.reserve(reserved)) {
        // Every byte is held by pictures the window has not taken yet:
        // wait until it takes them (or wants something else).
        putBack(job);
        wake.wait(lock);
        return;
    }
    const std::uint64_t rendering = generation;
    busy = true;
    client.clearCutOff();
    lock.unlock();
    // Pages count from 1 here and from 0 in the client.
    auto rendered = client.render(job.page - 1, job.box.width, job.box.height);
    lock.lock();
    busy = false;
    if (rendering != generation) {
        // Clearing the cache leaves reservations counted, so this one must be given back here or
        // its bytes would stay lost.
        cache.cancel(reserved);
        return;  // a page of the document before
    }
    PreviewPicture picture;
    if (auto* pixels = std::get_if<PagePixels>(&rendered)) {
        picture.pixels = std::make_shared<const PagePixels>(std::move(*pixels));
    } else {
        picture.failure = std::get<PreviewFailure>(rendered);
    }
    // Failures are cached too, so wanting the same page and box again returns the failure without
    // another render. Inserting must come before deliverCached, which expects to find the entry.
    cache.insert({job.page, job.box.width, job.box.height}, std::move(picture), reserved);
    deliverCached(job);
    lock.unlock();
    announce();
    lock.lock();
}

void PagePreviews::deliverCached(const Job& job) {
    const PreviewKey key{job.page, job.box.width, job.box.height};
    const PreviewPicture* picture = cache.find(key);
    // One pin per delivery: a picture queued twice stays pinned until both deliveries are taken.
    cache.pin(key);
    finished.push_back({{job.page, job.size, job.box, picture->pixels, picture->failure}, true});
}

void PagePreviews::deliverFailure(const Job& job, PreviewFailure failure) {
    finished.push_back({{job.page, job.size, job.box, nullptr, failure}, false});
}

// The mutex must be free here, since the callback may call takeFinished, which locks it.
void PagePreviews::announce() {
    if (options.onFinished) {
        options.onFinished();
    }
}

}  // namespace preview
