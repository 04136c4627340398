/*
 * Words a failed search for blank pages, or one that had to skip pages, as a single sentence for
 * the user.
 */
#include "messages/BlankPageMessages.h"

namespace messages {

namespace {

const char* reasonOf(blankpages::BlankPagesFailure failure) {
    switch (failure) {
    case blankpages::BlankPagesFailure::documentDoesNotOpen:
        return "the document does not open for rendering";
    case blankpages::BlankPagesFailure::needsPassword:
        return "the document needs its password for rendering";
    case blankpages::BlankPagesFailure::workerUnavailable:
        return "the render worker cannot be started";
    // Shares the return after the switch, which also gives a text for a value outside the
    // enumeration.
    case blankpages::BlankPagesFailure::cannotRender:
        break;
    }
    return "the document cannot be rendered";
}

}  // namespace

std::string blankPagesErrorMessage(blankpages::BlankPagesFailure failure, const std::string& inputFile) {
    return "The blank pages of \"" + inputFile + "\" cannot be found: " + reasonOf(failure) + ".";
}

std::string unmeasuredPagesWarning(std::size_t pages, const std::string& inputFile) {
    // Noun and verb follow the same test: 1 gives "1 page" and "was", while 2, and also 0, give
    // "pages" and "were".
    return std::to_string(pages) + (pages == 1 ? " page" : " pages") + " of \"" + inputFile +
           "\" could not be rendered to tell whether blank, and " + (pages == 1 ? "was" : "were") +
           " taken as not blank.";
}

}  // namespace messages
