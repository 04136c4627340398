#pragma once

#include "engine/PageSelection.h"

#include <string_view>

namespace cli {

// The pages --remove and --keep take (keepNamed for --keep): a page list
// (PageList.h), except for the two forms --remove took before it took lists,
// "N" and "N-M" with N <= M (plain digits, up to nine each). These keep their
// old reading, the window's page range (PageSelection::pageRange), in which 0
// stands before the first page: "0-3" names pages 1 to 3 and "0" names none,
// where a list refuses page 0. For every other "N" and "N-M" the two readings
// agree. Throws PageListError for a malformed list.
engine::PageSelection pageSelectionFromArgument(std::string_view text, bool keepNamed);

}  // namespace cli
