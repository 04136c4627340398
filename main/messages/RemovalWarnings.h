#pragma once

#include <optional>
#include <string>

namespace engine {
struct RemovalReport;
}  // namespace engine

namespace messages {

// Said of an output without pages, wherever it is told.
inline constexpr const char* NO_PAGES_READERS = "which most PDF readers will not open";

// What a removal that was done, but perhaps not as the user meant it, tells
// about one file: paths are UTF-8, shown as given, in double quotes.

// When the pages asked for took no page of the document away, e.g.
// `No page of "in.pdf" was removed (it has 12 pages): the page list takes
// none of them; "out.pdf" is a copy of it.`, or when they took every page,
// `Every page of "in.pdf" was removed (12 pages); "out.pdf" is a PDF file
// without pages, which most PDF readers will not open.` (done as asked, as
// the window does it). Nothing for any other removal.
std::optional<std::string> removalWarning(const engine::RemovalReport& report, const std::string& inputFile,
                                          const std::string& outputFile);

// REPAIRED_INPUT_MESSAGE (RemovalMessages.h) naming the files, for a run over
// many: `"in.pdf" was damaged and has been repaired as far as possible, so
// please check "out/in.pdf".`
std::string repairedInputMessage(const std::string& inputFile, const std::string& outputFile);

}  // namespace messages
