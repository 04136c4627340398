/*
 * Turns a mistake found in a page list into one clause for the user. The error brings the kind of
 * mistake, a byte offset and the item; pageListMistakeText chooses the wording by kind, and the
 * helpers look at the list around the offset again to say where the mistake stands and which text
 * caused it. Offsets are bytes, while the numbers shown count characters.
 */
#include "messages/PageListMessages.h"

#include <cstddef>
#include <cstdio>

namespace messages {

namespace {

// In UTF-8 each byte of a character after its first has the bits 10 at the top, which the mask
// 0xC0 isolates.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Text from the list as the user typed it, in double quotes, with control
// characters as escapes so that the message stays on one line.
std::string quoted(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass
        // the test for less than 0x20 and letters such as "é" would be shown as escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two hex digits and the closing null.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// "character 3": where a byte offset of the list stands, counted in
// characters (UTF-8 sequences) from 1, as a user counts them.
std::string characterNumber(std::string_view list, std::size_t position) {
    std::size_t characters = 0;
    // Only bytes that begin a character count. In "é5x" the x is at byte 3, with two characters
    // before it, so it is character 3. An offset at the end of the list gives the number after the
    // last character.
    for (std::size_t at = 0; at < position && at < list.size(); ++at) {
        characters += isContinuationByte(list[at]) ? 0 : 1;
    }
    return "character " + std::to_string(characters + 1);
}

// The whole character (one UTF-8 sequence) that starts at `position`.
std::string_view characterAt(std::string_view list, std::size_t position) {
    std::size_t end = position + 1;
    while (end < list.size() && isContinuationByte(list[end])) {
        ++end;
    }
    return list.substr(position, end - position);
}

// The last character before `position` that is not a blank, or '\0'.
char lastNonBlankBefore(std::string_view list, std::size_t position, std::size_t from) {
    // Reads the byte below the index, so the unsigned index can stop at 0 without wrapping.
    // Stopping at `from` keeps a dash of an earlier item from being taken for this one's.
    for (std::size_t at = position; at > from; --at) {
        if (!isBlank(list[at - 1])) {
            return list[at - 1];
        }
    }
    return '\0';
}

std::string emptyItemText(std::string_view list, std::size_t position) {
    // The commas on either side of the offset tell the three cases apart: in "1,,2" the offset 2
    // has one before it and one at it, so the item lies between two commas; in "1," nothing
    // follows offset 2, so it comes after the last.
    const bool commaBefore = list.substr(0, position).find(',') != std::string_view::npos;
    const bool commaAfter = list.find(',', position) != std::string_view::npos;
    const char* where = !commaBefore ? "nothing before the first comma"
                        : !commaAfter ? "nothing after the last comma"
                                      : "nothing between two commas";
    return "the page list has an empty item (" + characterNumber(list, position) + "): " + where;
}

std::string missingPageText(std::string_view list, const engine::PageListError& error) {
    const std::size_t position = error.position();
    // The page may be missing at the very end of the list, as in "3-", where there is no character
    // to read.
    const char here = position < list.size() ? list[position] : '\0';
    const char* where = "is missing";
    // The dash before is tested first: in "3-:odd" the offset may stand at the colon, but the page
    // is missing after the dash.
    if (lastNonBlankBefore(list, position, error.itemPosition()) == '-') {
        where = "is missing after the dash";
    } else if (here == '-') {
        where = "is missing before the dash";
    } else if (here == ':') {
        where = "is missing before the colon";
    }
    return std::string("a page ") + where;
}

// "0", "00", "r0": the page number that names no page.
std::string_view zeroPageAt(std::string_view list, std::size_t position) {
    std::size_t end = position;
    if (end < list.size() && list[end] == 'r') {
        ++end;
    }
    while (end < list.size() && list[end] >= '0' && list[end] <= '9') {
        ++end;
    }
    return list.substr(position, end - position);
}

// "odd" or "even", as typed after the colon of the item.
std::string modifierOf(std::string_view list, const engine::PageListError& error) {
    // The offset is that of the colon, so the word is looked for one byte later, past blanks: ":
    // odd" is shown as ":odd".
    std::size_t at = error.position() + 1;
    while (at < list.size() && isBlank(list[at])) {
        ++at;
    }
    std::size_t end = at;
    while (end < list.size() && list[end] >= 'a' && list[end] <= 'z') {
        ++end;
    }
    return ":" + std::string(list.substr(at, end - at));
}

}  // namespace

std::string pageListMistakeText(const engine::PageListError& error, std::string_view list) {
    const std::string inItem = "in " + quoted(error.item()) + ", ";
    switch (error.mistake()) {
    case engine::PageListMistake::emptyList:
        return "the page list is empty";
    case engine::PageListMistake::emptyItem:
        return emptyItemText(list, error.position());
    case engine::PageListMistake::missingPage:
        return inItem + missingPageText(list, error);
    case engine::PageListMistake::missingNumber:
        return inItem + "\"r\" is not followed at once by a number (r1 is the last page, r2 the one before it)";
    case engine::PageListMistake::unexpectedCharacter:
        return inItem + quoted(characterAt(list, error.position())) + " (" +
               characterNumber(list, error.position()) +
               ") has no place: an item is a page (N, z or rN) or a range of two (N-M)";
    case engine::PageListMistake::pageZero:
        return inItem + "there is no page " + std::string(zeroPageAt(list, error.position())) +
               ": pages are counted from 1, and r1 is the last page";
    case engine::PageListMistake::unknownModifier:
        return inItem + "only \"odd\" or \"even\" may follow the colon";
    case engine::PageListMistake::modifierNotAtEnd:
        return inItem + "\"" + modifierOf(list, error) +
               "\" is not at the end of the list: it may only close the list, and then takes every other page of "
               "all the pages the list names";
    }
    // Reached only by a value that has no case above, since each case returns.
    return "the page list cannot be read";
}

}  // namespace messages
