#pragma once

#include "engine/PageSelection.h"
#include "engine/RemovalFailure.h"
#include "engine/RemovePages.h"
#include "system/Secret.h"

#include <string>
#include <variant>

namespace gui {

// One run of "Remove", apart from the window: what it takes, copied, so that
// nothing the user does meanwhile changes it, and what it yields.
struct RemovalJob {
    std::string inputFile;   // UTF-8
    std::string outputFile;  // UTF-8
    engine::PageSelection pages;
    sys::Secret password;  // empty: none
};

// The report of a removal that was done, or why it failed.
using RemovalOutcome = std::variant<engine::RemovalReport, engine::RemovalFailure>;

// Removes the job's pages on the calling thread; a failure is returned, as
// data, not thrown. `progress` follows and stops it (RemovePages.h); a
// stopped removal returns a failure too.
RemovalOutcome runRemovalJob(const RemovalJob& job, const engine::RemovalProgress& progress = {});

}  // namespace gui
