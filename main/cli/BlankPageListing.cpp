/*
 * Prints the blank pages of one PDF as a page list on `out`, while reasons, failures and the
 * verbose judgements go to `err`, so that `out` can be read by a script. The password is read
 * first, then the findings are made, explained if asked for, and reduced to a mask for the list.
 */
#include "cli/BlankPageListing.h"

#include "cli/BlankPages.h"
#include "cli/FileRemoval.h"
#include "messages/BlankPageMessages.h"
#include "messages/RemovalMessages.h"
#include "system/Secret.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace cli {

namespace {

// "0.0123 %": ink in millionths of the page, in percent.
std::string percentText(std::uint32_t partsPerMillion) {
    char text[32];
    // A millionth is a ten-thousandth of a percent: 46 parts / 1e4 prints as "0.0046 %".
    std::snprintf(text, sizeof text, "%.4f %%", partsPerMillion / 1e4);
    return text;
}

// Only a measured page gets a figure; in the other cases the ink field is not a measurement.
std::string judgement(const PageInkFinding& finding) {
    switch (finding.how) {
    case PageInkFinding::How::drawsNothing:
        return "blank: draws nothing";
    case PageInkFinding::How::surelyInk:
        return "not blank: shows text";
    case PageInkFinding::How::measured:
        return std::string(finding.blank ? "blank" : "not blank") + ": " + percentText(finding.inkPartsPerMillion) +
               " ink";
    case PageInkFinding::How::notMeasured:
        return "not blank: could not be rendered";
    }
    return {};
}

}  // namespace

int runBlankPageListing(const BlankPageListingRequest& request, std::ostream& out, std::ostream& err) {
    sys::Secret password;
    if (!readRunPassword(request.passwordFile, password, err)) {
        return 1;
    }
    std::vector<PageInkFinding> findings;
    try {
        // Null says that no password was given, which differs from a password file whose password
        // is empty.
        findings = findBlankPages(request.inputFile, request.passwordFile ? password.c_str() : nullptr,
                                  request.blankThresholdPercent);
    } catch (const BlankPagesError& error) {
        err << messages::blankPagesErrorMessage(error.failure(), error.inputFile()) << std::endl;
        return 1;
    } catch (...) {
        err << messages::removalErrorMessage(std::current_exception(), request.inputFile, request.inputFile)
            << std::endl;
        return 1;
    }
    if (request.verbose) {
        for (std::size_t index = 0; index < findings.size(); ++index) {
            err << "page " << index + 1 << ": " << judgement(findings[index]) << "\n";
        }
        err << std::flush;
    }
    const std::string list = pageListText(blankMask(findings));
    // No blank page is a success too: `out` then gets not even an empty line.
    if (!list.empty()) {
        out << list << std::endl;
    }
    return 0;
}

}  // namespace cli
