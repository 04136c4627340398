#include "cli/ProgressLine.h"

namespace cli {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters (UTF-8 sequences), as the terminal's columns count them for
// the scripts most file names are in.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += isContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// The last `count` characters of text.
std::string lastCharacters(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    for (std::size_t kept = 0; kept < count && start > 0;) {
        --start;
        kept += isContinuationByte(text[start]) ? 0 : 1;
    }
    return text.substr(start);
}

// A file name may hold control characters (a line break, an escape that the
// terminal would obey): on the line each shows as '?'.
std::string printable(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return text;
}

constexpr int ASSUMED_COLUMNS = 80;

}  // namespace

ProgressLine::ProgressLine(std::ostream& terminal, bool on, int columns)
    : terminal(terminal), on(on), width(static_cast<std::size_t>(columns > 1 ? columns : ASSUMED_COLUMNS) - 1) {}

ProgressLine::~ProgressLine() {
    clear();
}

std::string ProgressLine::text(int number, int files, const std::string& givenInputFile, std::size_t width) {
    const std::string inputFile = printable(givenInputFile);
    const std::string head = "File " + std::to_string(number) + " of " + std::to_string(files) + ": ";
    const std::string ellipsis = "...";
    if (characters(head) + characters(inputFile) <= width) {
        return head + inputFile;
    }
    if (characters(head) + ellipsis.size() >= width) {
        return lastCharacters(head + inputFile, width);
    }
    return head + ellipsis + lastCharacters(inputFile, width - characters(head) - ellipsis.size());
}

void ProgressLine::showFile(int number, int files, const std::string& inputFile) {
    if (!on) {
        return;
    }
    const std::string line = text(number, files, inputFile, width);
    const std::size_t shown = characters(line);
    // Over the previous line: what is longer than the new one is blanked.
    terminal << '\r' << line;
    if (shown < shownCharacters) {
        terminal << std::string(shownCharacters - shown, ' ') << '\r' << line;
    }
    terminal << std::flush;
    shownCharacters = shown;
}

void ProgressLine::clear() {
    if (!on || shownCharacters == 0) {
        return;
    }
    terminal << '\r' << std::string(shownCharacters, ' ') << '\r' << std::flush;
    shownCharacters = 0;
}

}  // namespace cli
