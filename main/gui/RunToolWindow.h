#pragma once

#include <optional>
#include <string>

namespace gui {

// The window front end: opens the tool's window, with `inputFile` (UTF-8)
// taken as the input file when one is given, and runs its frame loop until
// the user closes it. Returns the program's exit status: 0 once the window
// was closed, 1 (with the reason on standard error) when it could not be
// opened.
int runToolWindow(const std::optional<std::string>& inputFile);

}  // namespace gui
