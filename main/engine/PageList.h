#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A list of pages as people who select pages of PDF files on the command line
// are used to typing it, e.g. "1-3,7,r2-z:odd". It is read from text without
// the document (so that a mistake is found before any file is touched) and
// resolved later against the page count of each document.
//
// The language:
// - Items, separated by commas: "N" (page N, counted from 1), "N-M" (pages N
//   to M; when N > M, from N down to M: "8-5" names 8, 7, 6, 5), "z" (the
//   last page) and "rN" (the N-th page from the end: "r1" is the last page,
//   "r2" the one before it). "z" and "rN" may stand at either end of a range:
//   "r3-z" names the last three pages, "z-1" every page, last first.
// - "blank" is an item too: the document's blank pages, which the list cannot
//   know by itself. A list with it needsBlankPages(); the front end finds them
//   (blankpages/BlankPages.h, with the render worker) and hands them to
//   resolve. It names them in ascending order, and stands alone (never at a
//   range's end).
// - ":odd" or ":even" after the last item takes every other page of all the
//   pages the whole list names, in the list's order and counting repetitions:
//   ":odd" keeps the 1st, 3rd, 5th, ... of them, ":even" the 2nd, 4th, ...
//   (positions within the list, not page numbers: "2-5:odd" names 2 and 4,
//   "1-3,5-8:even" names 2, 5 and 7).
// - Numbers are decimal digits, leading zeros allowed ("007" is page 7).
// - Blanks (space, tab, line breaks) may stand around items, dashes and the
//   colon, never inside a number, between "r" and its number, or inside
//   "odd" and "even".
//
// Resolution against a document of pageCount pages gives the set of pages the
// list names, as 0-based page indices (page N is index N - 1), ascending and
// each once: order and repetitions matter only to ":odd" and ":even".
// - Pages outside the document are cut away, as the window's page range is
//   (PageRange.h): a page number past the last page names nothing ("13" of
//   a 12-page document), a range reaching past either end names the pages it
//   holds ("5-20" names 5 to 12), and so does "rN" reaching before the first
//   page ("r20" names nothing, "r20-3" names 1 to 3). A list may thus name no
//   page of a document; resolve() is then empty.
// - A number too large for any document (above INT_MAX, e.g.
//   "99999999999999999999") is simply past the end, or, as "rN", before the
//   first page.
// - ":odd" and ":even" count only the pages that are in the document (the
//   ones left after the cut).
//
// Where this reading differs from the page ranges of the PDF library's
// command-line tool (qpdf 11), on purpose:
// - qpdf refuses a page past the end, or "rN" before the first page ("number
//   13 out of range"); here they are cut away, so that one list fits
//   documents of any length.
// - qpdf reads a number beyond 32 bits modulo 2^32 ("4294967297" is page 1
//   there); here it is past the end of every document.
// - qpdf refuses every blank; here blanks around items, dashes and the colon
//   are allowed ("1, 3 - 5").
// - qpdf takes an empty list as every page; here it is a mistake (a removal
//   of every page must be asked for as "1-z").
// - qpdf takes "r" without a number as "r0"; here it is a mistake (qpdf then
//   refuses r0 as out of range, so both refuse it).
// - qpdf finds "0" and "r0" out of range only against the document; here
//   they are mistakes of the list itself, found before any file is read.
// Every other list is read as qpdf reads it: the same lists are refused, and
// the pages named are the pages qpdf selects, as a set.

// What is wrong with a page list.
enum class PageListMistake {
    emptyList,            // the list holds nothing but blanks
    emptyItem,            // nothing between two commas, before the first or after the last one ("1,,2", "1,")
    missingPage,          // no page before or after a dash, or before the colon ("-3", "5-", ":odd", "5-:odd")
    missingNumber,        // "r" not followed at once by its number ("r", "r-3", "r 3", "rz")
    unexpectedCharacter,  // a character that has no place where it stands ("a", "5x", "z1", "1-2-3", "1 2", "1.5")
    pageZero,             // "0" or "r0" (also "00", "r00"): pages count from 1, and "r1" is the last page
    unknownModifier,      // a colon followed by anything but "odd" or "even" ("1-3:ODD", "1-3:", "1-3:evens")
    modifierNotAtEnd,     // ":odd" or ":even" on an item before the last ("1-3:odd,7"); it may close the list only
};

// A page list that cannot be read, as data for the front end to word: what is
// wrong, the item it is wrong in and where. Offsets count bytes from the
// start of the text, from 0.
class PageListError : public std::exception {
public:
    PageListError(PageListMistake mistake, std::string item, std::size_t itemPosition, std::size_t position);

    PageListMistake mistake() const noexcept { return mistake_; }
    // The item as typed, without the blanks around it; empty for emptyList
    // and EmptyItem.
    const std::string& item() const noexcept { return item_; }
    // Where the item starts (for an empty one: where it would be).
    std::size_t itemPosition() const noexcept { return itemPosition_; }
    // Where the mistake is: the offending character, or the place where
    // something is missing (the text's length when it is missing at the end).
    std::size_t position() const noexcept { return position_; }

    // A fixed tag for logs; messages for people are the front end's.
    const char* what() const noexcept override;

private:
    PageListMistake mistake_;
    std::string item_;
    std::size_t itemPosition_;
    std::size_t position_;
};

class PageList {
public:
    // Reads a list in the language above. Throws PageListError for the first
    // mistake from the left.
    static PageList parse(std::string_view text);

    // Whether the list holds the item "blank", and so can be resolved only
    // with the document's blank pages.
    bool needsBlankPages() const;

    // The pages the list names in a document of pageCount pages: 0-based
    // indices, ascending, each once. A pageCount of 0 or below names nothing.
    // Takes time linear in the length of the list plus pageCount.
    // blankPages (element i: page index i is blank) is what "blank" names;
    // for a list that needsBlankPages() it must hold pageCount elements
    // (std::logic_error otherwise), and it is ignored by any other list.
    std::vector<int> resolve(int pageCount, const std::vector<bool>& blankPages = {}) const;

    // The same as a mask: element i (of pageCount) tells whether index i is
    // named; the form removePageSet (PageSetRemoval.h) takes.
    std::vector<bool> resolveMask(int pageCount, const std::vector<bool>& blankPages = {}) const;

private:
    // One end of an item: page `number`, or, fromEnd, the number-th page from
    // the end. Numbers above INT_MAX are kept as INT_MAX + 1.
    struct Bound {
        bool fromEnd = false;
        std::int64_t number = 0;
    };
    struct Item {
        Bound first;
        Bound last;  // the same as first for a single page
        bool blank = false;  // the item "blank": first and last are unused
    };
    enum class Modifier { none, odd, even };

    PageList(std::vector<Item> items, Modifier modifier);

    std::vector<Item> items;
    Modifier modifier = Modifier::none;
};

}  // namespace engine
