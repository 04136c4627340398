#pragma once

#include "engine/PageRuns.h"
#include "system/Secret.h"

#include <atomic>
#include <filesystem>
#include <functional>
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
    // Stops a search under way (after the pages being measured) and waits.
    ~BlankPageFinder();
    BlankPageFinder(const BlankPageFinder&) = delete;
    BlankPageFinder& operator=(const BlankPageFinder&) = delete;

    // Starts looking in `file`; a search under way is stopped first.
    void start(const std::filesystem::path& file, const sys::Secret& password);
    // Stops a search under way; its outcome never comes.
    void cancel();
    // Whether a search runs, or has ended and its outcome is not taken.
    bool busy() const { return running; }
    // The outcome of a search that has ended, once.
    std::optional<Outcome> takeOutcome();

private:
    const std::vector<std::string> workerCommand;
    const std::function<void()> onFinished;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    std::mutex mutex;
    std::optional<Outcome> outcome;
    std::thread thread;
};

}  // namespace gui
