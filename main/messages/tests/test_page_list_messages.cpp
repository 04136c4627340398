// What the user reads about a malformed page list: every kind of mistake, in
// words that name the item and, where it helps, the character.
#include "engine/PageList.h"
#include "messages/PageListMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The words for the mistake PageList::parse finds in list.
std::string wordsFor(const std::string& list) {
    // Parsing is done only for its exception; the list goes along with the error because the words
    // quote from it.
    try {
        engine::PageList::parse(list);
    } catch (const engine::PageListError& error) {
        return messages::pageListMistakeText(error, list);
    }
    // This marks the test as failed but does not leave the function, so a value must still be
    // returned. The empty text then fails the caller's comparison as well.
    ADD_FAILURE() << "\"" << list << "\" was read without a mistake";
    return {};
}

// Positions count characters from 1 over the whole list, not within the quoted item: in "1,5x" the
// "x" is character 4. After a closing comma the position is one past the end, so "1," gives 3.
TEST(PageListMessages, NameTheItemAndWhatIsWrongWithIt) {
    // The shared end of the message for a character that fits nowhere in an item, whatever the
    // character is.
    const std::string noPlace = " has no place: an item is a page (N, z or rN) or a range of two (N-M)";
    // Some texts are split into two literals after \x93 because a hex escape takes in every hex
    // digit that follows; joined, the 7 would become part of it. Where a list has two mistakes,
    // the first is the one expected: the list starting with \xC3\xA9 also has a stray dash in its
    // second item. Blanks around an item are not quoted, but blanks inside it are, as in "5 -
    // :odd".
    const std::pair<std::string, std::string> cases[] = {
        {"", "the page list is empty"},
        {" \t", "the page list is empty"},
        {",1", "the page list has an empty item (character 1): nothing before the first comma"},
        {"1,", "the page list has an empty item (character 3): nothing after the last comma"},
        {"1, ,2", "the page list has an empty item (character 4): nothing between two commas"},
        {"5-", "in \"5-\", a page is missing after the dash"},
        {"1,5 - :odd", "in \"5 - :odd\", a page is missing after the dash"},
        {"-3", "in \"-3\", a page is missing before the dash"},
        {":even", "in \":even\", a page is missing before the colon"},
        {"r-1", "in \"r-1\", \"r\" is not followed at once by a number (r1 is the last page, r2 the one before it)"},
        {"1,5x", "in \"5x\", \"x\" (character 4)" + noPlace},
        {"1-2-3", "in \"1-2-3\", \"-\" (character 4)" + noPlace},
        {"1 2", "in \"1 2\", \"2\" (character 3)" + noPlace},
        // A character of several bytes is shown whole and counted once.
        {"\xC3\xA9,5\xE2\x80\x93", "in \"\xC3\xA9\", \"\xC3\xA9\" (character 1)" + noPlace},
        {"4,5\xE2\x80\x93" "7", "in \"5\xE2\x80\x93" "7\", \"\xE2\x80\x93\" (character 4)" + noPlace},
        // Control characters are shown as escapes: the words stay one line.
        {"1,\n2x", "in \"2x\", \"x\" (character 5)" + noPlace},
        {"2\x01", "in \"2\\x01\", \"\\x01\" (character 2)" + noPlace},
        {"0", "in \"0\", there is no page 0: pages are counted from 1, and r1 is the last page"},
        {"3-00", "in \"3-00\", there is no page 00: pages are counted from 1, and r1 is the last page"},
        {"2,r0-5", "in \"r0-5\", there is no page r0: pages are counted from 1, and r1 is the last page"},
        {"1-3:ODD", "in \"1-3:ODD\", only \"odd\" or \"even\" may follow the colon"},
        {"1-3:", "in \"1-3:\", only \"odd\" or \"even\" may follow the colon"},
        {"5-8:odd,1", "in \"5-8:odd\", \":odd\" is not at the end of the list: it may only close the list, and then "
                      "takes every other page of all the pages the list names"},
        {"2-3 : even ,4", "in \"2-3 : even\", \":even\" is not at the end of the list: it may only close the list, "
                          "and then takes every other page of all the pages the list names"},
    };
    // A mismatch does not stop the loop, so one run shows each list whose words differ.
    for (const auto& [list, expected] : cases) {
        EXPECT_EQ(wordsFor(list), expected) << "list \"" << list << "\"";
    }
}

}  // namespace
