#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

// Where a removal from many files writes each result: into the output folder,
// under the input's own file name. A file whose result could not be written
// there without harm is left alone (and counts as failed): its output would
// replace an input file, which is changed only when asked for, and then only
// by its own result, or the result of an earlier input of the same file
// name.
struct PlannedOutput {
    enum class Refusal {
        none,
        noFileName,  // the input's path ends in no file name ("a/", "..")
        isAnInput,   // the output is the same file as input `other` (perhaps this one)
        nameTaken,   // input `other`, earlier in the list, has the same output
    };
    std::string outputFile;  // UTF-8: the folder joined with the input's file name
    Refusal refusal = Refusal::none;
    std::size_t other = 0;
};

// The outputs of inputs (UTF-8 paths) in folder, one for each, in order.
// Files that exist are compared as files (the same file under two paths, or
// through a link, is one), the others by name. With replaceInputs, an output
// that is its own input (and no other input) replaces it.
std::vector<PlannedOutput> planBatchOutputs(const std::vector<std::string>& inputs, const std::string& folder,
                                            bool replaceInputs = false);

}  // namespace cli
