#include "cli/BatchOutputs.h"

#include "system/Utf8Path.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace cli {

namespace fs = std::filesystem;

namespace {

// Whether two paths name one existing file; false when either is missing.
bool sameFile(const fs::path& one, const fs::path& other) {
    std::error_code error;
    return fs::equivalent(one, other, error) && !error;
}

// The input that output (an existing file) is: the input `own` itself first,
// as the likeliest (the folder is the input's own), then any other.
std::optional<std::size_t> replacedInput(const fs::path& output, std::size_t own, const std::vector<fs::path>& inputs) {
    if (sameFile(output, inputs[own])) {
        return own;
    }
    for (std::size_t other = 0; other < inputs.size(); ++other) {
        if (other != own && sameFile(output, inputs[other])) {
            return other;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<PlannedOutput> planBatchOutputs(const std::vector<std::string>& inputs, const std::string& folder) {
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
            if (const auto replaced = replacedInput(output, index, inputPaths)) {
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
