/*
 * Builds the window's sentences that depend on what was typed or done. What the user typed into a
 * page field is flattened to one line and cut before it goes between quotes; file names are quoted
 * whole.
 */
#include "messages/WindowMessages.h"

namespace messages {

namespace {

// Enough of the text to recognise it in a line of about 40 characters.
constexpr std::size_t SHOWN_CHARACTERS = 10;

// Bytes of the form 10xxxxxx continue a character: the ellipsis is E2 80 A6, so E2 counts as its
// start and the other two do not.
bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text as it goes between quotes: on one line, and short.
std::string shownText(const std::string& text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (!isUtf8Continuation(c)) {
            // Reached only when an eleventh character begins, so a text of exactly ten is shown
            // whole, and the cut never splits a UTF-8 sequence.
            if (characters == SHOWN_CHARACTERS) {
                return shown + "\u2026";
            }
            ++characters;
        }
        if (c == '\n' || c == '\r') {
            shown += "\u21b5";
        } else if (c == '\t') {
            shown += ' ';
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

std::string pageFieldNote(PageField field, const std::string& text, int numberInForce) {
    const std::string name = field == PageField::first ? "First page" : "Last page";
    const std::string inForce = "; using " + std::to_string(numberInForce);
    if (text.empty()) {
        return name + " is empty" + inForce;
    }
    return name + ": \"" + shownText(text) + "\" is not a page number" + inForce;
}

std::string passwordTriesUsedMessage(const std::string& fileName, int tries) {
    return "The password for \"" + fileName + "\" was wrong " + std::to_string(tries) + " times, so the file is not used.";
}

std::string marksUndoNote(MarksChange change, bool redone) {
    // The last branch has no test of its own: a value added to MarksChange would get the words for
    // cleared.
    const char* what = change == MarksChange::byHand       ? "pages marked by hand"
                       : change == MarksChange::blankPages ? "the blank pages found"
                                                           : "clearing the marks";
    return std::string(redone ? "Redone: " : "Undone: ") + what;
}

}  // namespace messages
