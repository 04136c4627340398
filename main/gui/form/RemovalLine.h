#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gui {

// The line beside "Remove": what "Remove" will do, then the notes that go
// with it (a page field not read as typed, an output that is the input, a
// signed input), each starting a line of its own.

// The text of the line: the parts that are not empty, one to a line.
std::string removalLineText(const std::vector<std::string>& parts);

// The line broken into pieces that fit between its start and the window's
// right edge, in the largest of a few sizes at which all of them fit into
// `roomHeight` pixels (the smallest when none does).
struct RemovalLineLayout {
    std::uint32_t fontSize = 20;
    int lineHeight = 24;
    std::vector<std::string> lines;
};
RemovalLineLayout layoutRemovalLine(const std::string& text, int roomHeight);

}  // namespace gui
