#pragma once

#include "engine/PageCount.h"

#include <string>

namespace engine {

// The reading that PageCountReader runs on its thread, on the caller's; for
// the engine and the tests (the window reads through PageCountReader).

// Reads the page count of the PDF at inputFile (UTF-8), opening it with
// password (nullptr: none). passwordNeeded when the file needs a password
// and none or a wrong one was given. Never throws.
PageCountReading readPageCount(const std::string& inputFile, const char* password);

}  // namespace engine
