#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace cli {

// page-removal --list-blank INPUT.pdf: the blank pages as a page list on
// standard output ("3,7-9", as --remove takes it), nothing at all when there
// are none, so that a script can review the list before it removes them.
struct BlankPageListingRequest {
    std::string inputFile;  // UTF-8
    double blankThresholdPercent = 0;
    // How each page was judged, one line a page, on `err`.
    bool verbose = false;
    // The file whose first line is the input's password; "-" for standard input.
    std::optional<std::string> passwordFile;
};

// Returns the exit status: 0 when the pages were looked at, 1 when the file
// cannot be read or its pages rendered (the reason on `err`).
int runBlankPageListing(const BlankPageListingRequest& request, std::ostream& out, std::ostream& err);

}  // namespace cli
