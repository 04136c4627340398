/*
 * Turns the facts of a finished removal into sentences about one input and its output, with both
 * paths put between double quotes unchanged. Which warning is given rests on how many pages the
 * report lists: none, or as many as the document had.
 */
#include "messages/RemovalWarnings.h"

#include "engine/RemovePages.h"

namespace messages {

namespace {

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string pagesText(int count) {
    return std::to_string(count) + (count == 1 ? " page" : " pages");
}

}  // namespace

std::optional<std::string> removalWarning(const engine::RemovalReport& report, const std::string& inputFile,
                                          const std::string& outputFile) {
    // Tested before the comparison below, which a document of 0 pages with nothing removed would
    // match as well.
    if (report.removedPages.empty()) {
        return "No page of " + quoted(inputFile) + " was removed (it has " + pagesText(report.pageCountBefore) +
               "): the page list takes none of them; " + quoted(outputFile) + " is a copy of it.";
    }
    // Compares counts, not page numbers, so it relies on removedPages naming a page once: 3
    // entries match a document of 3 pages, not one of 12.
    if (static_cast<int>(report.removedPages.size()) == report.pageCountBefore) {
        return "Every page of " + quoted(inputFile) + " was removed (" + pagesText(report.pageCountBefore) + "); " +
               quoted(outputFile) + " is a PDF file without pages, " + NO_PAGES_READERS + ".";
    }
    return std::nullopt;
}

std::string repairedInputMessage(const std::string& inputFile, const std::string& outputFile) {
    return quoted(inputFile) + " was damaged and has been repaired as far as possible, so please check " +
           quoted(outputFile) + ".";
}

}  // namespace messages
