#include "cli/BatchRemoval.h"

#include "cli/BatchOutputs.h"
#include "cli/FileRemoval.h"
#include "cli/ProgressLine.h"
#include "messages/BatchMessages.h"
#include "system/SameFile.h"
#include "system/Secret.h"
#include "system/Utf8Path.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace cli {

namespace fs = std::filesystem;

namespace {

// Why nothing can be written into the folder at all; nothing when it can be
// tried. Checked once, rather than failing every file with the same words.
std::optional<std::string> outputFolderProblem(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(sys::pathFromUtf8(folder), error);
    if (status.type() == fs::file_type::not_found) {
        return messages::outputFolderMissingMessage(folder);
    }
    if (!error && status.type() != fs::file_type::directory) {
        return messages::outputFolderNotAFolderMessage(folder);
    }
    // Anything else (not allowed to look, ...) each file's removal finds and
    // words.
    return std::nullopt;
}

// The sentence for an input the plan leaves alone.
std::string refusalMessage(const PlannedOutput& planned, std::size_t index, const std::vector<std::string>& inputs) {
    switch (planned.refusal) {
    case PlannedOutput::Refusal::noFileName:
        return messages::noOutputNameMessage(inputs[index]);
    case PlannedOutput::Refusal::isAnInput:
        return messages::outputIsAnInputMessage(inputs[index], planned.outputFile, inputs[planned.other]);
    case PlannedOutput::Refusal::nameTaken:
    case PlannedOutput::Refusal::none:
        break;
    }
    return messages::outputTakenMessage(inputs[index], planned.outputFile, inputs[planned.other]);
}

// Where a file system that ignores the case of names makes "A.pdf" and
// "a.pdf" one file, the plan's comparison by name misses it: an output that
// now exists as the result of an earlier input of this run is not replaced.
std::optional<std::size_t> earlierResultAt(const std::string& outputFile,
                                           const std::vector<std::pair<fs::path, std::size_t>>& written) {
    const fs::path output = sys::pathFromUtf8(outputFile);
    for (const auto& [path, input] : written) {
        if (sys::sameFile(output, path)) {
            return input;
        }
    }
    return std::nullopt;
}

}  // namespace

int runBatchRemoval(const BatchRemovalRequest& request, std::ostream& out, std::ostream& err) {
    sys::Secret password;
    if (!readRunPassword(request.passwordFile, password, err)) {
        return 1;
    }
    if (const auto problem = outputFolderProblem(request.outputFolder)) {
        err << *problem << std::endl;
        return 1;
    }
    const std::vector<std::string>& inputs = request.inputFiles;
    const std::vector<PlannedOutput> plan = planBatchOutputs(inputs, request.outputFolder, request.replaceInputs);
    const int files = static_cast<int>(inputs.size());
    int done = 0;
    int doneWithWarning = 0;
    int failed = 0;
    std::vector<std::pair<fs::path, std::size_t>> written;
    ProgressLine progress(err, request.showProgress, request.terminalColumns);
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        progress.showFile(static_cast<int>(index) + 1, files, inputs[index]);
        const PlannedOutput& planned = plan[index];
        FileRemovalResult result;
        if (planned.refusal != PlannedOutput::Refusal::none) {
            result.problems.push_back(refusalMessage(planned, index, inputs));
        } else if (const auto earlier = earlierResultAt(planned.outputFile, written)) {
            result.problems.push_back(messages::outputTakenMessage(inputs[index], planned.outputFile, inputs[*earlier]));
        } else {
            result = removeFromFile({inputs[index], planned.outputFile, request.pages,
                                     request.passwordFile ? password.c_str() : nullptr, request.verbose, true,
                                     request.blankThresholdPercent, std::nullopt});
            if (result.outcome != FileOutcome::failed) {
                written.emplace_back(sys::pathFromUtf8(planned.outputFile), index);
            }
        }
        switch (result.outcome) {
        case FileOutcome::done:
            ++done;
            break;
        case FileOutcome::doneWithWarning:
            ++done;
            ++doneWithWarning;
            break;
        case FileOutcome::failed:
            ++failed;
            break;
        }
        if (result.summary || !result.problems.empty()) {
            progress.clear();
            printFileRemovalResult(result, out, err);
        }
    }
    progress.clear();
    err << messages::batchSummary(files, done, doneWithWarning, failed) << std::endl;
    return failed > 0 ? 1 : 0;
}

}  // namespace cli
