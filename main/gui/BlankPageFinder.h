#pragma once

#include "engine/PageRuns.h"
#include "system/Secret.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace gui {

// "Blank pages" at work: finds the blank pages of the input on a thread of
// its own (blankpages/BlankPages.h), with render workers as the window's
// previews run them, so that the window keeps drawing meanwhile. It only
// finds them: what is done with them is the window's.
class BlankPageFinder {
public:
    // The blank pages found, or why they cannot be found (a sentence).
    using Outcome = std::variant<engine::PageRuns, std::string>;

    // `onFinished` is called on the search's thread when it has ended (to
    // wake the window); `workerCommand` runs the render workers.
    BlankPageFinder(std::vector<std::string> workerCommand, std::function<void()> onFinished);
    // Stops the searches under way (after the pages being measured) and
    // waits for them.
    ~BlankPageFinder();
    BlankPageFinder(const BlankPageFinder&) = delete;
    BlankPageFinder& operator=(const BlankPageFinder&) = delete;

    // Starts looking in `file`; a search under way is stopped first.
    void start(const std::filesystem::path& file, const sys::Secret& password);
    // Stops a search under way; its outcome never comes. Does not wait for
    // it (its worker may be in the middle of a page, or the document's
    // content still read): it ends by itself, on its own thread.
    void cancel();
    // Whether a search runs, or has ended and its outcome is not taken.
    bool busy() const { return search != nullptr; }
    // The outcome of a search that has ended, once.
    std::optional<Outcome> takeOutcome();

private:
    // What a search and the window share: the search's thread holds it as
    // long as it runs, whether the window still wants its outcome or not.
    struct Search {
        std::atomic<bool> stop{false};
        // Set as the search's thread returns.
        std::atomic<bool> ended{false};
        std::mutex mutex;
        std::optional<Outcome> outcome;
    };

    const std::vector<std::string> workerCommand;
    const std::function<void()> onFinished;
    // The search whose outcome is wanted; null when none is.
    std::shared_ptr<Search> search;
    // The threads of the searches started, each with its search: joined
    // once ended, or at the end.
    struct Running {
        std::shared_ptr<Search> search;
        std::thread thread;
    };
    std::vector<Running> running;
};

}  // namespace gui
