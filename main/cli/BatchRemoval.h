#pragma once

#include "cli/BlankPages.h"
#include "engine/PageSelection.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// page-removal --remove LIST --output-dir DIR IN1.pdf IN2.pdf ...: the same
// pages removed from each input, each result written to DIR under its
// input's file name. Each file is done or fails on its own.
struct BatchRemovalRequest {
    std::vector<std::string> inputFiles;  // UTF-8, in the order given
    std::string outputFolder;             // UTF-8; must exist
    engine::PageSelection pages;
    // Each file's summary sentence on `out`.
    bool verbose = false;
    // An input's result may replace the input itself (--replace-input).
    bool replaceInputs = false;
    // The password tried on every input that needs one; "-" reads it from
    // standard input (once).
    std::optional<std::string> passwordFile;
    // Draw a progress line on `err` (a terminal) while working.
    bool showProgress = false;
    int terminalColumns = 0;
    // For the list item "blank" (BlankPages.h).
    double blankThresholdPercent = defaultBlankThresholdPercent;
};

// Works through the inputs in order and returns the exit status: 0 when every
// file was done (perhaps with a warning), 1 when any failed or was left
// alone, or when nothing could be done at all (the output folder is missing,
// the password file cannot be read). Each failure and warning goes to `err`
// as one sentence naming the file, and a closing line there says how many
// files were done and how many failed.
int runBatchRemoval(const BatchRemovalRequest& request, std::ostream& out, std::ostream& err);

}  // namespace cli
