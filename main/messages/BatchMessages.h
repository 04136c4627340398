#pragma once

#include <string>

namespace messages {

// What a removal from many files at once tells the user beyond what it tells
// about each file (RemovalMessages.h, RemovalWarnings.h). Paths are UTF-8,
// shown as given, in double quotes.

// The closing line: "3 of 5 files done (1 with a warning), 2 failed." or
// "5 of 5 files done, none failed."
std::string batchSummary(int files, int done, int doneWithWarning, int failed);

// A file left alone because its output would replace an input, which is
// changed only when asked for: `"a/x.pdf" was not done: its output
// "out/x.pdf" is the input file itself, which only --replace-input replaces.`,
// or `... is the input file "out/x.pdf".` for another input (which is never
// replaced by another's result).
std::string outputIsAnInputMessage(const std::string& inputFile, const std::string& outputFile,
                                   const std::string& replacedInput);

// A file left alone because an earlier input of the same file name has the
// same output: `"b/x.pdf" was not done: its output "out/x.pdf" would replace
// the output of "a/x.pdf".`
std::string outputTakenMessage(const std::string& inputFile, const std::string& outputFile,
                               const std::string& earlierInput);

// An input path that ends in no file name to give its output ("a/", ".."):
// `"a/" was not done: it names no file whose name its output could take.`
std::string noOutputNameMessage(const std::string& inputFile);

// The folder for the outputs is missing or is no folder: nothing is done.
// `Cannot write into "out": the folder does not exist.`,
// `Cannot write into "out": it is not a folder.`
std::string outputFolderMissingMessage(const std::string& folder);
std::string outputFolderNotAFolderMessage(const std::string& folder);

}  // namespace messages
