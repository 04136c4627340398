#pragma once

#include "blankpages/BlankPagesFailure.h"

#include <cstddef>
#include <string>

namespace messages {

// What the front ends tell about a search for blank pages. Paths are UTF-8,
// shown as given, in double quotes.

// `The blank pages of "a.pdf" cannot be found: the render worker cannot be
// started.`
std::string blankPagesErrorMessage(blankpages::BlankPagesFailure failure, const std::string& inputFile);

// Pages that could not be rendered to tell whether they are blank, and were
// kept: `2 pages of "a.pdf" could not be rendered to tell whether blank, and
// were taken as not blank.`
std::string unmeasuredPagesWarning(std::size_t pages, const std::string& inputFile);

}  // namespace messages
