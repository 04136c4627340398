#pragma once

#include "cli/BlankPages.h"
#include "engine/PageSelection.h"

#include <optional>
#include <ostream>
#include <string>

namespace cli {

// page-removal --remove LIST (or --keep LIST) INPUT.pdf OUTPUT.pdf: the same
// removal as the window's "Remove", without a window, for scripts.
struct ScriptedRemovalRequest {
    std::string inputFile;   // UTF-8
    std::string outputFile;  // UTF-8
    engine::PageSelection pages;
    // Tell what was removed on `out`, as the "Done!" dialog does.
    bool verbose = false;
    // The output may be the input itself (--replace-input), which it then
    // replaces as it replaces any output.
    bool replaceInput = false;
    // The file whose first line is the input's password; "-" reads it from
    // standard input.
    std::optional<std::string> passwordFile;
    // For the list item "blank" (BlankPages.h).
    double blankThresholdPercent = defaultBlankThresholdPercent;
    // Where the removed pages go (UTF-8), as a document of their own.
    std::optional<std::string> removedTo;
};

// Removes the pages and returns the exit status: 0 when done, 1 when the
// pages could not be removed (the sentence the "Error" dialog shows, on
// `err`), 2 when the output is the input (under any name) and replaceInput
// was not asked for: that is refused before anything is read. What was done but may not be what was meant is told on `err` too:
// a repaired input, no page removed, every page removed.
int runScriptedRemoval(const ScriptedRemovalRequest& request, std::ostream& out, std::ostream& err);

}  // namespace cli
