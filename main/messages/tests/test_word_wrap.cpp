// Sentences broken into lines between words, counted in characters, not in
// the bytes of their UTF-8.
#include "messages/WordWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapCase {
    std::string text;
    std::size_t maxCharacters;
    std::vector<std::string> lines;
};

TEST(WordWrap, BreaksBetweenWordsWithinTheWidth) {
    const WrapCase cases[] = {
        {"", 30, {}},
        {"Removes pages 5\u20138 of 120", 30, {"Removes pages 5\u20138 of 120"}},
        // 29 characters in 31 bytes fit on the first line.
        {"Pages 130\u2013140 are not in this 120-page document", 30,
         {"Pages 130\u2013140 are not in this", "120-page document"}},
        // Up to the width, and not one character beyond it.
        {"abc de", 6, {"abc de"}},
        {"abc de", 5, {"abc", "de"}},
        // A word longer than a line gets one of its own.
        {"a extraordinarily b", 5, {"a", "extraordinarily", "b"}},
        // A line break starts a new line, however much room is left.
        {"Removes page 5 of 8\nSigned", 30, {"Removes page 5 of 8", "Signed"}},
        {"abc de\nfg", 5, {"abc", "de", "fg"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.maxCharacters));
        EXPECT_EQ(messages::wrapWords(c.text, c.maxCharacters), c.lines);
    }
}

}  // namespace
