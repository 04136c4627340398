/*
 * Carries out one removal and words what happened, leaving the printing to a separate call.
 * removeFromFile measures the pages first when the selection names blank ones, then runs the
 * engine and gathers warnings from its report. An exception from either step becomes a single
 * problem in the result, which printFileRemovalResult can write out later.
 */
#include "cli/FileRemoval.h"

#include "cli/PasswordFile.h"
#include "engine/RemovePages.h"
#include "messages/BlankPageMessages.h"
#include "messages/RemovalMessages.h"
#include "messages/RemovalWarnings.h"
#include "messages/SignatureMessages.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>

namespace cli {

FileRemovalResult removeFromFile(const FileRemovalRequest& request) {
    // The outcome starts as failed, so the early returns below need not set it.
    FileRemovalResult result;
    engine::RemovalReport report;
    // request.pages is const, so a selection with the blank pages filled in needs a place of its
    // own; left empty, the request's selection is used.
    std::optional<engine::PageSelection> withBlankPages;
    std::size_t unmeasured = 0;
    try {
        if (request.pages.needsBlankPages()) {
            const std::vector<PageInkFinding> findings =
                findBlankPages(request.inputFile, request.password, request.blankThresholdPercent);
            for (const PageInkFinding& finding : findings) {
                // Told only after a successful removal: 2 such findings give one warning for 2
                // pages, and a failure drops the count.
                unmeasured += finding.how == PageInkFinding::How::notMeasured ? 1 : 0;
            }
            withBlankPages = request.pages.withBlankPages(blankMask(findings));
        }
        report = engine::removePagesWithReport(request.inputFile, request.outputFile,
                                               withBlankPages ? *withBlankPages : request.pages, request.password,
                                               request.removedTo);
    } catch (const BlankPagesError& error) {
        // This handler must stand before the catch-all, which would otherwise word the error as a
        // failed removal.
        result.problems.push_back(messages::blankPagesErrorMessage(error.failure(), error.inputFile()));
        return result;
    } catch (...) {
        std::string problem =
            messages::removalErrorMessage(std::current_exception(), request.inputFile, request.outputFile);
        // Asked for none, the user may not know how to give one.
        if (request.password == nullptr &&
            engine::describeFailure(std::current_exception(), request.inputFile).kind ==
                engine::RemovalFailure::Kind::passwordNeeded) {
            problem += " ";
            problem += messages::PASSWORD_FILE_HINT;
        }
        result.problems.push_back(std::move(problem));
        return result;
    }
    if (request.verbose) {
        result.summary = messages::removalSummary(report, request.outputFile);
    }
    if (report.inputWasRepaired) {
        result.problems.push_back(request.namesFiles ? messages::repairedInputMessage(request.inputFile, request.outputFile)
                                                     : messages::REPAIRED_INPUT_MESSAGE);
    }
    if (auto warning = messages::removalWarning(report, request.inputFile, request.outputFile)) {
        result.problems.push_back(std::move(*warning));
    }
    if (unmeasured > 0) {
        result.problems.push_back(messages::unmeasuredPagesWarning(unmeasured, request.inputFile));
    }
    if (report.inputWasSigned) {
        result.problems.push_back(messages::signedInputWarning(request.inputFile, request.outputFile));
    }
    // Failures have returned by now, so each sentence gathered is a warning: 2 unmeasured pages
    // alone give one problem and doneWithWarning.
    result.outcome = result.problems.empty() ? FileOutcome::done : FileOutcome::doneWithWarning;
    return result;
}

void printFileRemovalResult(const FileRemovalResult& result, std::ostream& out, std::ostream& err) {
    if (result.summary) {
        out << *result.summary << std::endl;
    }
    for (const std::string& problem : result.problems) {
        err << problem << std::endl;
    }
}

// No file given is a success that leaves password untouched. Exceptions other than
// std::system_error pass through to the caller.
bool readRunPassword(const std::optional<std::string>& passwordFile, sys::Secret& password, std::ostream& err) {
    if (!passwordFile) {
        return true;
    }
    try {
        password = readPasswordFile(*passwordFile);
    } catch (const std::system_error& error) {
        err << error.what() << "." << std::endl;
        return false;
    }
    return true;
}

}  // namespace cli
