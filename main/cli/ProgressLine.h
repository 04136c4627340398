#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace cli {

// A line on a terminal that tells which file a run over many is working on,
// redrawn in place for each file ("File 3 of 12: scans/report.pdf") and
// cleared before anything else is printed, so that it never stays among the
// run's messages. Off, it prints nothing: a log file gets no such line.
class ProgressLine {
public:
    // `columns`: the terminal's width; 0 when unknown (80 is assumed). The
    // line is kept one column short of it, so that it never wraps.
    ProgressLine(std::ostream& terminal, bool on, int columns);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows that file `number` (from 1) of `files`, inputFile, is being
    // worked on; a path too long for the line loses its start ("...").
    void showFile(int number, int files, const std::string& inputFile);
    // Takes the line away, leaving the cursor at the start of the empty line.
    void clear();

    // The text of the line for a width of `width` characters.
    static std::string text(int number, int files, const std::string& inputFile, std::size_t width);

private:
    std::ostream& terminal;
    bool on;
    std::size_t width;
    std::size_t shownCharacters = 0;
};

}  // namespace cli
