#pragma once

#include "Secret.h"

#include <optional>
#include <ostream>
#include <string>

// page-removal --remove: the same removal as the window's "Remove", without
// a window, for scripts.
struct ScriptedRemovalRequest {
    std::string inputFile;   // UTF-8
    std::string outputFile;  // UTF-8
    int firstPage = 0;
    int lastPage = 0;
    // Tell what was removed on `out`, as the "Done!" dialog does.
    bool verbose = false;
    // The file whose first line is the input's password; "-" reads it from
    // standard input.
    std::optional<std::string> passwordFile;
};

// Removes the pages and returns the exit status: 0 when done (the repair
// sentence on `err` when the input had to be repaired), 1 when the pages
// could not be removed (the sentence the "Error" dialog shows, on `err`).
int runScriptedRemoval(const ScriptedRemovalRequest& request, std::ostream& out, std::ostream& err);

// The first line of the file at path (UTF-8), without its line end ("\n" or
// "\r\n"); "-" reads standard input. Throws std::system_error when the file
// cannot be read.
Secret readPasswordFile(const std::string& path);
