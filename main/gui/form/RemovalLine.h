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

// A part of the line, and whether it is a warning (shown in the warning
// colour).
struct RemovalLinePart {
    std::string text;
    bool warning = false;
};

// The line broken into pieces that fit between its start and the window's
// right edge, in the largest of a few sizes at which all of them fit into
// `roomHeight` pixels (the smallest when none does).
struct RemovalLineLayout {
    std::uint32_t fontSize = 20;
    int lineHeight = 24;
    std::vector<std::string> lines;
    // Element i: whether lines[i] belongs to a warning (parts only).
    std::vector<bool> warning;
};
RemovalLineLayout layoutRemovalLine(const std::string& text, int roomHeight);
// The same for the line's parts, each starting a line of its own.
RemovalLineLayout layoutRemovalLine(const std::vector<RemovalLinePart>& parts, int roomHeight);

}  // namespace gui
