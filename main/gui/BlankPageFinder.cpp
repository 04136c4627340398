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
    cancel();
}

void BlankPageFinder::cancel() {
    stop = true;
    if (thread.joinable()) {
        thread.join();
    }
    stop = false;
    running = false;
    const std::lock_guard lock(mutex);
    outcome.reset();
}

void BlankPageFinder::start(const std::filesystem::path& file, const sys::Secret& password) {
    cancel();
    running = true;
    thread = std::thread([this, input = sys::utf8FromPath(file), password] {
        Outcome found;
        try {
            blankpages::BlankPageSearch search;
            search.workerCommand = workerCommand;
            search.stop = &stop;
            const std::vector<blankpages::PageInkFinding> findings = blankpages::findBlankPages(
                input, password.empty() ? nullptr : password.c_str(), blankpages::defaultBlankThresholdPercent, search);
            engine::PageRuns blank;
            for (std::size_t index = 0; index < findings.size(); ++index) {
                if (findings[index].blank) {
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
            const std::lock_guard lock(mutex);
            outcome = std::move(found);
        }
        if (onFinished) {
            onFinished();
        }
    });
}

std::optional<BlankPageFinder::Outcome> BlankPageFinder::takeOutcome() {
    std::optional<Outcome> taken;
    {
        const std::lock_guard lock(mutex);
        taken = std::exchange(outcome, std::nullopt);
    }
    if (taken) {
        if (thread.joinable()) {
            thread.join();
        }
        running = false;
    }
    return taken;
}

}  // namespace gui
