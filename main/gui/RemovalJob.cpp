/*
 * Runs one removal and turns an exception thrown by it into a returned outcome.
 */
#include "gui/RemovalJob.h"

#include <exception>

namespace gui {

RemovalOutcome runRemovalJob(const RemovalJob& job) {
    try {
        // An empty password is passed as null, not as "".
        return engine::removePagesWithReport(job.inputFile, job.outputFile, job.pages,
                                             job.password.empty() ? nullptr : job.password.c_str());
    } catch (...) {
        // Called inside the handler, as std::current_exception() is null outside one.
        return engine::describeFailure(std::current_exception(), job.inputFile);
    }
}

}  // namespace gui
