#pragma once

#include "engine/PageList.h"

#include <string>
#include <string_view>

namespace messages {

// What is wrong with a page list (PageList.h), in the user's words: a clause
// without a capital or a final period, to follow what the front end puts
// before it (the option, the field), e.g.
//   in "5x", "x" (character 2) has no place: ...
//   the page list has an empty item (character 3): nothing between two commas
// It names the item that is wrong. `list` is the text that was read; control
// characters in it are shown as escapes (\n, \t, \x01), so the clause is one
// line.
std::string pageListMistakeText(const engine::PageListError& error, std::string_view list);

}  // namespace messages
