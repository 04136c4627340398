// The progress line of a run over many files, drawn into a string as a
// terminal would receive it.
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(ProgressLine, RedrawsOneLineInPlaceAndClearsIt) {
    std::ostringstream terminal;
    {
        cli::ProgressLine line(terminal, true, 80);
        line.showFile(1, 12, "scans/long name.pdf");
        EXPECT_EQ(terminal.str(), "\rFile 1 of 12: scans/long name.pdf");
        terminal.str("");
        // A shorter line blanks what is left of the longer one.
        line.showFile(2, 12, "b.pdf");
        EXPECT_EQ(terminal.str(), "\rFile 2 of 12: b.pdf" + std::string(14, ' ') + "\rFile 2 of 12: b.pdf");
        terminal.str("");
        line.clear();
        EXPECT_EQ(terminal.str(), "\r" + std::string(19, ' ') + "\r");
        terminal.str("");
        line.clear();
        EXPECT_EQ(terminal.str(), "") << "nothing left to clear";
        line.showFile(3, 12, "c.pdf");
        terminal.str("");
    }
    EXPECT_EQ(terminal.str(), "\r" + std::string(19, ' ') + "\r") << "the line outlives its run";
}

TEST(ProgressLine, IsNotDrawnWhenOff) {
    std::ostringstream log;
    {
        cli::ProgressLine line(log, false, 80);
        line.showFile(1, 2, "a.pdf");
        line.clear();
        line.showFile(2, 2, "b.pdf");
    }
    EXPECT_EQ(log.str(), "");
}

TEST(ProgressLine, FitsTheTerminalAndShowsNoControlCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"short.pdf", "File 3 of 12: short.pdf"},
        // Too long: the end of the path, where the file's name is.
        {"a/very/long/folder/name/report.pdf", "File 3 of 12: ...me/report.pdf"},
        // Characters, not bytes, are counted, and none is cut in half.
        {"\xC3\xA9t\xC3\xA9/r\xC3\xA9sum\xC3\xA9 de l'ann\xC3\xA9\x65.pdf",
         "File 3 of 12: ...e l'ann\xC3\xA9\x65.pdf"},
        {"line\nbreak\x1B[2J.pdf", "File 3 of 12: ...break?[2J.pdf"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(cli::ProgressLine::text(3, 12, path, 30), expected) << path;
    }
    // Narrower than the words before the name: the line's end.
    EXPECT_EQ(cli::ProgressLine::text(3, 12, "a.pdf", 10), " 12: a.pdf");

    // The line stays one column short of the terminal's width.
    std::ostringstream terminal;
    cli::ProgressLine line(terminal, true, 20);
    line.showFile(1, 1, "a/long/path/to/a.pdf");
    EXPECT_EQ(terminal.str(), "\rFile 1 of 1: ...pdf");
    // A terminal that tells no width: 80 columns.
    std::ostringstream unknown;
    cli::ProgressLine wide(unknown, true, 0);
    wide.showFile(1, 1, std::string(100, 'x'));
    EXPECT_EQ(unknown.str().size(), 1u + 79u);
}

}  // namespace
