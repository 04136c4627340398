/*
 * Runs a blank page search on a background thread and keeps its outcome until it is fetched. The
 * object and the thread share a Search: the thread stores the outcome there under the mutex, then
 * calls onFinished, and takeOutcome() fetches it. Cancelling raises the stop flag and lets go of
 * the Search, so a late outcome is never seen.
 */
#include "gui/BlankPageFinder.h"

#include "blankpages/BlankPages.h"
#include "messages/RemovalMessages.h"
#include "system/Utf8Path.h"

#include <exception>
#include <utility>

namespace gui {

BlankPageFinder::BlankPageFinder(std::vector<std::string> workerCommand, std::function<void()> onFinished)
    : workerCommand(std::move(workerCommand)), onFinished(std::move(onFinished)) {}

BlankPageFinder::~BlankPageFinder() {
    // Earlier searches were flagged when they were let go of, so only the current one still needs
    // stopping. The threads use this object's members and must end before those do.
    cancel();
    for (Running& search : running) {
        search.thread.join();
    }
}

void BlankPageFinder::cancel() {
    if (search) {
        search->stop = true;
        search.reset();
    }
    // Threads of searches that have ended go now; the others later.
    std::erase_if(running, [](Running& search) {
        if (!search.search->ended) {
            return false;
        }
        // Erasing an entry whose thread is still joinable would end the program.
        search.thread.join();
        return true;
    });
}

void BlankPageFinder::start(const std::filesystem::path& file, const sys::Secret& password) {
    cancel();
    search = std::make_shared<Search>();
    std::thread thread([this, shared = search, input = sys::utf8FromPath(file), password] {
        struct Ending {
            Search& search;
            // Set in a destructor so that each way out counts, the early return of a stopped
            // search included.
            ~Ending() { search.ended = true; }
        } ending{*shared};
        Outcome found;
        try {
            blankpages::BlankPageSearch options;
            options.workerCommand = workerCommand;
            options.stop = &shared->stop;
            const std::vector<blankpages::PageInkFinding> findings = blankpages::findBlankPages(
                input, password.empty() ? nullptr : password.c_str(), blankpages::defaultBlankThresholdPercent,
                options);
            engine::PageRuns blank;
            for (std::size_t index = 0; index < findings.size(); ++index) {
                if (findings[index].blank) {
                    // Findings count from 0, pages from 1: index 4 is page 5.
                    blank.set(static_cast<int>(index) + 1, true);
                }
            }
            found = std::move(blank);
        } catch (const blankpages::BlankPagesStopped&) {
            return;
        } catch (const blankpages::BlankPagesError& error) {
            found = std::string(error.what());
        } catch (...) {
            found = messages::removalErrorMessage(std::current_exception(), input, "");
        }
        {
            const std::lock_guard lock(shared->mutex);
            shared->outcome = std::move(found);
        }
        if (!shared->stop && onFinished) {
            onFinished();
        }
    });
    running.push_back({search, std::move(thread)});
}

std::optional<BlankPageFinder::Outcome> BlankPageFinder::takeOutcome() {
    if (!search) {
        return std::nullopt;
    }
    std::optional<Outcome> taken;
    {
        const std::lock_guard lock(search->mutex);
        taken = std::exchange(search->outcome, std::nullopt);
    }
    if (taken) {
        // Makes busy() false; the thread's entry stays in running until a later cancel() or the
        // destructor joins it.
        search.reset();
    }
    return taken;
}

}  // namespace gui
