#pragma once

#include <cstdio>
#include <string>

namespace Vantor::testing {

// What a shell command line of the test's own (xdotool, xwininfo, ...) prints
// on standard output, without trailing blanks and line breaks. Empty when the
// command cannot be run.
inline std::string shellOutput(const std::string& commandLine) {
    std::string output;
    if (FILE* pipe = popen(commandLine.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) {
        output.pop_back();
    }
    return output;
}

}  // namespace Vantor::testing
