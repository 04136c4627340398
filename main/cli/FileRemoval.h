#pragma once

#include "cli/BlankPages.h"
#include "engine/PageSelection.h"
#include "system/Secret.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// One file of a removal from the command line: the removal and what it has
// to tell, for the one-file and the many-files form alike.

enum class FileOutcome { done, doneWithWarning, failed };

struct FileRemovalResult {
    FileOutcome outcome = FileOutcome::failed;
    // With verbose: the summary sentence (for standard output).
    std::optional<std::string> summary;
    // The failure, or the warnings (repaired input, no page or every page
    // removed, a signed input), one sentence each (for standard error).
    std::vector<std::string> problems;
};

struct FileRemovalRequest {
    std::string inputFile;   // UTF-8
    std::string outputFile;  // UTF-8
    const engine::PageSelection& pages;
    const char* password = nullptr;  // nullptr: none
    bool verbose = false;
    // The repaired-input warning names the files, as a run over many needs;
    // otherwise it is the window's sentence.
    bool namesFiles = false;
    // For a selection that names the blank pages: how much ink makes a page
    // not blank (BlankPages.h).
    double blankThresholdPercent = defaultBlankThresholdPercent;
    // Where the removed pages go, as a document of their own (UTF-8).
    std::optional<std::string> removedTo;
};

// Removes the pages and words what happened; prints nothing.
FileRemovalResult removeFromFile(const FileRemovalRequest& request);

// Prints a result: the summary on out, then the problems on err.
void printFileRemovalResult(const FileRemovalResult& result, std::ostream& out, std::ostream& err);

// The password of a run, read once from passwordFile when one is given (and
// then tried on every input that needs one). False, after saying why on err,
// when it cannot be read.
bool readRunPassword(const std::optional<std::string>& passwordFile, sys::Secret& password, std::ostream& err);

}  // namespace cli
