/*
 * Runs a removal on the calling thread and turns whatever it throws into a returned failure,
 * passing an empty password on as null.
 */
#include "gui/jobs/RemovalJob.h"

#include <exception>

namespace gui {

RemovalOutcome runRemovalJob(const RemovalJob& job, const engine::RemovalProgress& progress) {
    try {
        return engine::removePagesWithReport(job.inputFile, job.outputFile, job.pages,
                                             job.password.empty() ? nullptr : job.password.c_str(), progress);
    } catch (...) {
        return engine::describeFailure(std::current_exception(), job.inputFile);
    }
}

}  // namespace gui
