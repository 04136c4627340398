#pragma once

// The command line's blank pages are found as the window's are
// (blankpages/BlankPages.h); the command line lists them as page lists.
#include "blankpages/BlankPages.h"

#include <string>
#include <vector>

namespace cli {

using blankpages::BlankPagesError;
using blankpages::blankMask;
using blankpages::defaultBlankThresholdPercent;
using blankpages::findBlankPages;
using blankpages::PageInkFinding;

// A mask's pages as a page list: "3,7-9"; empty when it marks none.
std::string pageListText(const std::vector<bool>& pages);

}  // namespace cli
