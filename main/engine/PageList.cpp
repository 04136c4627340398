#include "engine/PageList.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Numbers above INT_MAX are all past the end of any document (page counts
// are ints); reading them as one value keeps the arithmetic in 64 bits.
constexpr std::int64_t beyondAnyDocument = std::int64_t{INT_MAX} + 1;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

PageListError::PageListError(PageListMistake mistake, std::string item, std::size_t itemPosition,
                             std::size_t position)
    : mistake_(mistake), item_(std::move(item)), itemPosition_(itemPosition), position_(position) {}

const char* PageListError::what() const noexcept {
    return "malformed page list";
}

namespace {

// Reads one item, the text between two commas without its surrounding
// blanks. Offsets in errors count from the start of the whole list.
class ItemReader {
public:
    ItemReader(std::string_view item, std::size_t itemPosition) : item(item), itemPosition(itemPosition) {}

    struct Bound {
        bool fromEnd = false;
        std::int64_t number = 0;
    };
    struct Result {
        bool blank = false;
        Bound first;
        Bound last;
        std::optional<bool> odd;  // set when the item ends in ":odd" (true) or ":even" (false)
        std::size_t colon = 0;    // where the colon stands, when it does
    };

    Result read() {
        Result result;
        constexpr std::string_view blankWord = "blank";
        if (item.substr(0, blankWord.size()) == blankWord &&
            (item.size() == blankWord.size() || isBlank(item[blankWord.size()]) || item[blankWord.size()] == ':')) {
            result.blank = true;
            at = blankWord.size();
        } else {
            result.first = bound();
            result.last = result.first;
        }
        skipBlanks();
        if (!result.blank && peek() == '-') {
            ++at;
            skipBlanks();
            result.last = bound();
            skipBlanks();
        }
        if (peek() == ':') {
            result.colon = itemPosition + at;
            ++at;
            skipBlanks();
            const std::size_t wordStart = at;
            while (at < item.size() && isLetter(item[at])) {
                ++at;
            }
            const std::string_view word = item.substr(wordStart, at - wordStart);
            if (word != "odd" && word != "even") {
                fail(PageListMistake::unknownModifier, wordStart);
            }
            result.odd = word == "odd";
            skipBlanks();
        }
        if (at < item.size()) {
            fail(PageListMistake::unexpectedCharacter, at);
        }
        return result;
    }

    [[noreturn]] void fail(PageListMistake mistake, std::size_t offset) const {
        throw PageListError(mistake, std::string(item), itemPosition, itemPosition + offset);
    }

private:
    char peek() const { return at < item.size() ? item[at] : '\0'; }

    void skipBlanks() {
        while (at < item.size() && isBlank(item[at])) {
            ++at;
        }
    }

    // "N", "z" or "rN".
    Bound bound() {
        const std::size_t start = at;
        const char c = peek();
        if (c == 'z') {
            ++at;
            return {true, 1};
        }
        Bound result;
        if (c == 'r') {
            ++at;
            if (!isDigit(peek())) {
                fail(PageListMistake::missingNumber, at);
            }
            result.fromEnd = true;
        } else if (!isDigit(c)) {
            const bool missing = at == item.size() || c == '-' || c == ':';
            fail(missing ? PageListMistake::missingPage : PageListMistake::unexpectedCharacter, at);
        }
        while (isDigit(peek())) {
            const int digit = item[at] - '0';
            result.number = std::min(beyondAnyDocument, result.number * 10 + digit);
            ++at;
        }
        if (result.number == 0) {
            fail(PageListMistake::pageZero, start);
        }
        return result;
    }

    std::string_view item;
    std::size_t itemPosition;
    std::size_t at = 0;
};

}  // namespace

PageList::PageList(std::vector<Item> items, Modifier modifier) : items(std::move(items)), modifier(modifier) {}

PageList PageList::parse(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), isBlank)) {
        throw PageListError(PageListMistake::emptyList, {}, 0, 0);
    }
    std::vector<Item> items;
    Modifier modifier = Modifier::none;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const bool lastItem = comma == text.size();
        std::size_t begin = start;
        std::size_t end = comma;
        while (begin < end && isBlank(text[begin])) {
            ++begin;
        }
        while (end > begin && isBlank(text[end - 1])) {
            --end;
        }
        if (begin == end) {
            throw PageListError(PageListMistake::emptyItem, {}, begin, begin);
        }
        ItemReader reader(text.substr(begin, end - begin), begin);
        const ItemReader::Result read = reader.read();
        if (read.odd) {
            if (!lastItem) {
                throw PageListError(PageListMistake::modifierNotAtEnd, std::string(text.substr(begin, end - begin)),
                                    begin, read.colon);
            }
            modifier = *read.odd ? Modifier::odd : Modifier::even;
        }
        items.push_back(
            {{read.first.fromEnd, read.first.number}, {read.last.fromEnd, read.last.number}, read.blank});
        if (lastItem) {
            break;
        }
        start = comma + 1;
    }
    return PageList(std::move(items), modifier);
}

bool PageList::needsBlankPages() const {
    return std::any_of(items.begin(), items.end(), [](const Item& item) { return item.blank; });
}

std::vector<bool> PageList::resolveMask(int pageCount, const std::vector<bool>& blankPages) const {
    if (pageCount <= 0) {
        return {};
    }
    if (needsBlankPages() && blankPages.size() != static_cast<std::size_t>(pageCount)) {
        throw std::logic_error("the page list names the blank pages, which were not found first");
    }
    const std::int64_t count = pageCount;
    const auto position = [count](const Bound& bound) {
        return bound.fromEnd ? count + 1 - bound.number : bound.number;
    };
    // Each item names a run of pages, or, under ":odd" or ":even", every other
    // page of a run: marked in difference arrays (step 1 and step 2, indexed by
    // page number) so that long runs and long lists cost no more than their
    // ends.
    std::vector<std::int64_t> runs(static_cast<std::size_t>(count) + 2, 0);
    std::vector<std::int64_t> everyOther(static_cast<std::size_t>(count) + 3, 0);
    // How many pages the items so far named, in the document: where in the
    // list the next item's pages stand, for ":odd" and ":even".
    std::int64_t named = 0;
    // The pages "blank" items name, marked one by one (there are at most
    // pageCount of them per item).
    std::vector<bool> blankNamed;
    for (const Item& item : items) {
        if (item.blank) {
            blankNamed.resize(static_cast<std::size_t>(count), false);
            for (std::size_t index = 0; index < blankNamed.size(); ++index) {
                if (!blankPages[index]) {
                    continue;
                }
                const bool odd = named % 2 == 0;  // the 1st, 3rd, ... page the list names
                if (modifier == Modifier::none || odd == (modifier == Modifier::odd)) {
                    blankNamed[index] = true;
                }
                ++named;
            }
            continue;
        }
        const std::int64_t from = position(item.first);
        const std::int64_t to = position(item.last);
        const std::int64_t low = std::max<std::int64_t>(std::min(from, to), 1);
        const std::int64_t high = std::min(std::max(from, to), count);
        if (low > high) {
            continue;
        }
        const std::int64_t length = high - low + 1;
        if (modifier == Modifier::none) {
            runs[static_cast<std::size_t>(low)] += 1;
            runs[static_cast<std::size_t>(high + 1)] -= 1;
        } else {
            // The item's k-th page (from 0) stands at position named + k of the
            // list (from 0); ":odd" takes the even positions, ":even" the odd.
            const std::int64_t firstTaken = (named + (modifier == Modifier::even ? 1 : 0)) % 2;
            if (firstTaken < length) {
                std::int64_t lowest = 0;
                std::int64_t highest = 0;
                if (from <= to) {
                    lowest = low + firstTaken;
                    highest = high - (high - lowest) % 2;
                } else {
                    highest = high - firstTaken;
                    lowest = low + (highest - low) % 2;
                }
                everyOther[static_cast<std::size_t>(lowest)] += 1;
                everyOther[static_cast<std::size_t>(highest + 2)] -= 1;
            }
        }
        named += length;
    }
    std::vector<bool> mask(static_cast<std::size_t>(count), false);
    std::int64_t inRun = 0;
    for (std::int64_t page = 1; page <= count; ++page) {
        inRun += runs[static_cast<std::size_t>(page)];
        if (page >= 3) {
            everyOther[static_cast<std::size_t>(page)] += everyOther[static_cast<std::size_t>(page - 2)];
        }
        mask[static_cast<std::size_t>(page - 1)] = inRun > 0 || everyOther[static_cast<std::size_t>(page)] > 0 ||
                                                   (!blankNamed.empty() && blankNamed[static_cast<std::size_t>(page - 1)]);
    }
    return mask;
}

std::vector<int> PageList::resolve(int pageCount, const std::vector<bool>& blankPages) const {
    const std::vector<bool> mask = resolveMask(pageCount, blankPages);
    std::vector<int> indices;
    for (std::size_t index = 0; index < mask.size(); ++index) {
        if (mask[index]) {
            indices.push_back(static_cast<int>(index));
        }
    }
    return indices;
}

}  // namespace engine
