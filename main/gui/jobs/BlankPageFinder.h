#pragma once

#include "blankpages/BlankPagesFailure.h"
#include "engine/PageRuns.h"
#include "engine/RemovalFailure.h"
#include "gui/jobs/BackgroundJob.h"
#include "system/Secret.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gui {

// "Blank pages" at work: finds the blank pages of the input in the
// background (blankpages/BlankPages.h, as a BackgroundJob), with render
// workers as the window's previews run them, so that the window keeps
// drawing meanwhile. It only finds them: what is done with them is the
// window's.
class BlankPageFinder {
public:
    // Why they cannot be found: the render worker's trouble with the
    // document, or the document's own (as a removal would report it).
    using Failure = std::variant<blankpages::BlankPagesFailure, engine::RemovalFailure>;
    // The blank pages found, or why they cannot be found.
    using Outcome = std::variant<engine::PageRuns, Failure>;

    // `onFinished` is called on the search's thread when it has ended (to
    // wake the window); `workerCommand` runs the render workers. A search
    // under way at the end is stopped (after the pages being measured) and
    // waited for.
    BlankPageFinder(std::vector<std::string> workerCommand, std::function<void()> onFinished);

    // Starts looking in `file`; a search under way is stopped first.
    void start(const std::filesystem::path& file, const sys::Secret& password);
    // Stops a search under way; its outcome never comes. Does not wait for
    // it (its worker may be in the middle of a page, or the document's
    // content still read): it ends by itself, on its own thread.
    void cancel() { search.cancel(); }
    // Whether a search runs, or has ended and its outcome is not taken.
    bool busy() const { return search.busy(); }
    // The outcome of a search that has ended, once.
    std::optional<Outcome> takeOutcome() { return search.takeOutcome(); }

private:
    const std::vector<std::string> workerCommand;
    // Last: its runs end before what they use.
    BackgroundJob<Outcome> search;
};

}  // namespace gui
