#include "cli/BatchOutputs.h"

#include "system/SameFile.h"
#include "system/Utf8Path.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace cli {

namespace fs = std::filesystem;

namespace {

// The input that output (an existing file) would replace unasked: the input
// `own` itself first, as the likeliest (the folder is the input's own), then
// any other. With ownMayBeReplaced, only another input counts (one that is a
// link to the own input would be read after it was replaced).
std::optional<std::size_t> replacedInput(const fs::path& output, std::size_t own, const std::vector<fs::path>& inputs,
                                         bool ownMayBeReplaced) {
    if (!ownMayBeReplaced && sys::sameFile(output, inputs[own])) {
        return own;
    }
    for (std::size_t other = 0; other < inputs.size(); ++other) {
        if (other != own && sys::sameFile(output, inputs[other])) {
            return other;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<PlannedOutput> planBatchOutputs(const std::vector<std::string>& inputs, const std::string& folder,
                                            bool replaceInputs) {
    const fs::path folderPath = sys::pathFromUtf8(folder);
    std::vector<fs::path> inputPaths;
    for (const std::string& input : inputs) {
        inputPaths.push_back(sys::pathFromUtf8(input));
    }
    std::vector<PlannedOutput> plan;
    // The first input to claim each output name.
    std::map<fs::path, std::size_t> claimed;
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        PlannedOutput planned;
        const fs::path name = inputPaths[index].filename();
        if (name.empty() || name == "." || name == "..") {
            planned.refusal = PlannedOutput::Refusal::noFileName;
            plan.push_back(planned);
            continue;
        }
        const fs::path output = folderPath / name;
        planned.outputFile = sys::utf8FromPath(output);
        std::error_code error;
        if (fs::exists(output, error)) {
            if (const auto replaced = replacedInput(output, index, inputPaths, replaceInputs)) {
                planned.refusal = PlannedOutput::Refusal::isAnInput;
                planned.other = *replaced;
            }
        }
        const auto [earlier, first] = claimed.try_emplace(name, index);
        if (planned.refusal == PlannedOutput::Refusal::none && !first) {
            planned.refusal = PlannedOutput::Refusal::nameTaken;
            planned.other = earlier->second;
        }
        plan.push_back(planned);
    }
    return plan;
}

}  // namespace cli
