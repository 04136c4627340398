/*
 * Fills each line with words until the next one would pass the limit; a line break in the text
 * ends the line early. Widths are counted in characters but the cuts are made at byte positions,
 * which works because a space or line break byte never occurs inside a longer UTF-8 character.
 */
#include "messages/WordWrap.h"

#include <algorithm>

namespace messages {

namespace {

std::size_t characterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) {
        // Every byte but the continuation bytes of a character.
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

std::vector<std::string> wrapWords(const std::string& text, std::size_t maxCharacters) {
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    while (paragraphStart < text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) {
            paragraphEnd = text.size();
        }
        std::string line;
        std::size_t start = paragraphStart;
        while (start < paragraphEnd) {
            const std::size_t space = text.find(' ', start);
            // The space found may lie in a later paragraph, so the word ends at the line break if
            // that comes first.
            const std::size_t end = space == std::string::npos ? paragraphEnd : std::min(space, paragraphEnd);
            const std::string word = text.substr(start, end - start);
            // The 1 is the joining space: "abc" and "de" need 3 + 1 + 2 = 6, so a limit of 5
            // breaks between them. An empty line takes a word of whatever length, so no word is
            // split.
            if (!line.empty() && characterCount(line) + 1 + characterCount(word) > maxCharacters) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            start = end + 1;
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

}  // namespace messages
