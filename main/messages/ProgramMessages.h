#pragma once

#include <string>

namespace messages {

// What the programs print when the window cannot be had: `page-removal`
// when it cannot start the window's program, and the window's program when
// it cannot open its window; both on standard error, in the same words.
inline std::string cannotOpenWindowMessage(const std::string& reason) {
    return "Cannot open the page removal window: " + reason;
}

}  // namespace messages
