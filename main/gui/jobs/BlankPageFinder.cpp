/*
 * Searches a document for blank pages on a background thread and yields either their page numbers
 * or a failure. start gives the work its own copies of what it needs, and the outcome travels
 * through BackgroundJob to takeOutcome. A search that ends because it was stopped delivers
 * nothing.
 */
#include "gui/jobs/BlankPageFinder.h"

#include "blankpages/BlankPages.h"
#include "system/Utf8Path.h"

#include <atomic>
#include <exception>
#include <stop_token>
#include <utility>

namespace gui {

BlankPageFinder::BlankPageFinder(std::vector<std::string> workerCommand, std::function<void()> onFinished)
    : workerCommand(std::move(workerCommand)), search(std::move(onFinished)) {}

void BlankPageFinder::start(const std::filesystem::path& file, const sys::Secret& password) {
    search.start([workers = workerCommand, input = sys::utf8FromPath(file),
                  password](BackgroundJob<Outcome>::Run& run) {
        // The search looks at a flag between pages.
        std::atomic<bool> stop{false};
        // Passes a stop request on to the flag, at once if it was already made. Declared after
        // `stop`, so it is gone before the flag it writes to.
        const std::stop_callback stopping(run.stopToken(), [&stop] { stop = true; });
        try {
            blankpages::BlankPageSearch options;
            options.workerCommand = workers;
            options.stop = &stop;
            const std::vector<blankpages::PageInkFinding> findings = blankpages::findBlankPages(
                input, password.empty() ? nullptr : password.c_str(), blankpages::defaultBlankThresholdPercent,
                options);
            engine::PageRuns blank;
            for (std::size_t index = 0; index < findings.size(); ++index) {
                if (findings[index].blank) {
                    // Findings count from 0 and pages from 1, so findings[0] is page 1.
                    blank.set(static_cast<int>(index) + 1, true);
                }
            }
            run.deliver(std::move(blank));
        } catch (const blankpages::BlankPagesStopped&) {
            // Stopped: nobody wants an outcome.
        } catch (const blankpages::BlankPagesError& error) {
            run.deliver(Failure(error.failure()));
        } catch (...) {
            // An exception leaving the thread's function would end the program.
            run.deliver(Failure(engine::describeFailure(std::current_exception(), input)));
        }
    });
}

}  // namespace gui
