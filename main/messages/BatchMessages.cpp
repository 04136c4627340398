/*
 * Builds the sentences that report a removal from many files: the closing count, the reasons one
 * file was left alone, and the trouble with the output folder. The functions only join text from
 * their arguments and keep no state; the messages about one file share the beginning made by
 * notDone.
 */
#include "messages/BatchMessages.h"

namespace messages {

namespace {

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string notDone(const std::string& inputFile) {
    return quoted(inputFile) + " was not done: ";
}

}  // namespace

std::string batchSummary(int files, int done, int doneWithWarning, int failed) {
    // The noun agrees with the total, not with the number done: 1 of 2 gives "1 of 2 files done",
    // 1 of 1 gives "1 of 1 file done".
    std::string summary = std::to_string(done) + " of " + std::to_string(files) + (files == 1 ? " file" : " files") +
                          " done";
    if (doneWithWarning > 0) {
        summary += " (" + std::to_string(doneWithWarning) +
                   (doneWithWarning == 1 ? " with a warning)" : " with warnings)");
    }
    return summary + ", " + (failed == 0 ? std::string("none") : std::to_string(failed)) + " failed.";
}

std::string outputIsAnInputMessage(const std::string& inputFile, const std::string& outputFile,
                                   const std::string& replacedInput) {
    // The two inputs are compared as text, so "a.pdf" and "./a.pdf" count as different and the
    // second is named.
    return notDone(inputFile) + "its output " + quoted(outputFile) + " is the input file " +
           (replacedInput == inputFile ? std::string("itself, which only --replace-input replaces")
                                       : quoted(replacedInput)) +
           ".";
}

std::string outputTakenMessage(const std::string& inputFile, const std::string& outputFile,
                               const std::string& earlierInput) {
    return notDone(inputFile) + "its output " + quoted(outputFile) + " would replace the output of " +
           quoted(earlierInput) + ".";
}

std::string noOutputNameMessage(const std::string& inputFile) {
    return notDone(inputFile) + "it names no file whose name its output could take.";
}

std::string outputFolderMissingMessage(const std::string& folder) {
    return "Cannot write into " + quoted(folder) + ": the folder does not exist.";
}

std::string outputFolderNotAFolderMessage(const std::string& folder) {
    return "Cannot write into " + quoted(folder) + ": it is not a folder.";
}

}  // namespace messages
