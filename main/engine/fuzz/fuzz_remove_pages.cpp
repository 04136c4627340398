// libFuzzer target of the page-removal engine: what removePages does between
// reading the input and writing the output, on a document read from memory.
//
// Input: two bytes, the first and the last page to remove (each a signed
// byte, so that ranges before the first page and past the last one come up
// too), then the PDF.
//
// The library's own errors about a broken file are the expected outcome for
// most inputs, as they are in the tool, which shows them to the user; any
// other exception, a crash or a sanitizer report is a finding. So is an
// output that does not hold what the removal keeps: the target reads its own
// output back, and stops when it cannot be read, when its page count is not
// the number of kept pages, when a page is not a dictionary, or when a kept
// page's content or resources differ from the same page's in the input
// (where both can be decoded). A kept page's resources may lose what its
// content does not draw (the removal trims resources shared with removed
// pages): an entry of /Font, /XObject, ... may be missing, but only where its
// name is not among the names the library's content parser reads in the
// page's content; every entry that is there must be as it was.

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/PageRange.h"
#include "engine/PageSetRemoval.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "page removal oracle: %s\n", what.c_str());
    std::abort();
}

// Collects decoded stream data, up to a cap: a small input can inflate to
// gigabytes, which says nothing about the removal.
class CappedBuffer final : public Pipeline {
public:
    CappedBuffer() : Pipeline("oracle content", nullptr) {}
    void write(unsigned char const* bytes, size_t length) override {
        if (data.size() + length > cap) {
            overflowed = true;
        } else {
            data.append(reinterpret_cast<const char*>(bytes), length);
        }
    }
    void finish() override {}

    static constexpr size_t cap = 16 << 20;
    std::string data;
    bool overflowed = false;
};

// A damaged file can define an object twice, and the library rebuilds its
// cross-reference table only when a read fails: an object read before that
// keeps one definition, one read after it gets the other, and what the
// document holds depends on the order of reading. The removal's reading of
// the input and the oracle's read every object first, in the same order, so
// that they read the same document.
void readEveryObject(QPDF& document) {
    for (QPDFObjectHandle object : document.getAllObjects()) {
        object.getTypeCode();
    }
}

// A stream's data, decoded; nothing when it cannot be decoded cleanly (a
// warning counts: the data may be cut short).
std::optional<std::string> decoded(QPDF& document, QPDFObjectHandle stream) {
    document.getWarnings();  // clears them
    CappedBuffer buffer;
    if (!stream.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true, false) || buffer.overflowed ||
        document.anyWarnings()) {
        return std::nullopt;
    }
    return std::move(buffer.data);
}

// A page's content streams, decoded and joined; nothing when one of them
// cannot be decoded.
std::optional<std::string> contentOf(QPDF& document, QPDFObjectHandle page) {
    QPDFObjectHandle contents = page.getKey("/Contents");
    std::vector<QPDFObjectHandle> streams;
    if (contents.isArray()) {
        streams = contents.getArrayAsVector();
    } else if (!contents.isNull()) {
        streams.push_back(contents);
    }
    std::string joined;
    for (auto& stream : streams) {
        if (!stream.isStream()) {
            return std::nullopt;
        }
        const std::optional<std::string> data = decoded(document, stream);
        if (!data) {
            return std::nullopt;
        }
        joined += *data;
        joined += '\n';
    }
    return joined;
}

// A value written out with object numbers left out and stream data as a
// hash of it decoded; nothing when a stream in it cannot be decoded. A page
// or page tree node met on the way is only named: what the removal does to
// other pages is not what this page shows. Iterative, as a file can chain
// objects as deep as it likes.
std::optional<std::string> describe(QPDF& document, QPDFObjectHandle start) {
    std::string text;
    std::set<QPDFObjGen> seen;
    std::vector<std::variant<QPDFObjectHandle, std::string>> pending{start};
    while (!pending.empty()) {
        if (text.size() > CappedBuffer::cap) {
            return std::nullopt;
        }
        auto next = std::move(pending.back());
        pending.pop_back();
        if (auto* mark = std::get_if<std::string>(&next)) {
            text += *mark;
            continue;
        }
        QPDFObjectHandle value = std::get<QPDFObjectHandle>(next);
        if (value.isIndirect() && !seen.insert(value.getObjGen()).second) {
            text += "@again ";
            continue;
        }
        QPDFObjectHandle dict = value;
        if (value.isStream()) {
            const std::optional<std::string> data = decoded(document, value);
            if (!data) {
                return std::nullopt;
            }
            text += "stream " + std::to_string(std::hash<std::string>()(*data)) + " ";
            // The writer compresses what it can: how the data is stored may change.
            dict = value.getDict().shallowCopy();
            for (const char* key : {"/Length", "/Filter", "/DecodeParms"}) {
                dict.removeKey(key);
            }
        }
        if (dict.isDictionary()) {
            QPDFObjectHandle type = dict.getKey("/Type");
            if (type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages")) {
                text += "@page ";
                continue;
            }
            text += "<< ";
            pending.emplace_back(">> ");
            std::map<std::string, QPDFObjectHandle> items = dict.getDictAsMap();
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                if (item->second.isNull()) {
                    continue;  // the same as no entry, and the writer leaves it out
                }
                pending.emplace_back(item->second);
                pending.emplace_back(item->first + " ");
            }
        } else if (dict.isArray()) {
            text += "[ ";
            pending.emplace_back("] ");
            const std::vector<QPDFObjectHandle> items = dict.getArrayAsVector();
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                pending.emplace_back(*item);
            }
        } else {
            text += dict.unparseResolved() + " ";  // not "7 0 R" for an indirect number
        }
    }
    return text;
}

// The kinds of resources whose entries content streams name.
bool isResourceCategory(const std::string& key) {
    static const std::set<std::string> categories{"/ExtGState", "/ColorSpace", "/Pattern", "/Shading",
                                                  "/XObject",   "/Font",       "/Properties"};
    return categories.count(key) != 0;
}

// What a page's resources (its own or inherited) hold, entry by entry: the
// entries of each category as "/XObject /Im1", any other key on its own,
// resources that are no dictionary as "". Nothing when a stream among them
// cannot be decoded.
using ResourceEntries = std::map<std::string, std::string>;

std::optional<ResourceEntries> resourcesOf(QPDF& document, QPDFObjectHandle page) {
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    ResourceEntries entries;
    const auto add = [&](const std::string& name, QPDFObjectHandle value) {
        if (value.isNull()) {
            return true;  // the same as no entry
        }
        std::optional<std::string> text = describe(document, value);
        if (text) {
            entries.emplace(name, std::move(*text));
        }
        return text.has_value();
    };
    if (!resources.isDictionary()) {
        return add("", resources) || resources.isNull() ? std::optional<ResourceEntries>(entries) : std::nullopt;
    }
    for (auto& [key, value] : resources.getDictAsMap()) {
        if (isResourceCategory(key) && value.isDictionary()) {
            entries.emplace(key, "category");
            for (auto& [name, entry] : value.getDictAsMap()) {
                if (!add(key + " " + name, entry)) {
                    return std::nullopt;
                }
            }
        } else if (!add(key, value)) {
            return std::nullopt;
        }
    }
    return entries;
}

// The names the library's content parser reads in a page's content, at any
// depth of the operands (inline images' and marked content's dictionaries
// too); nothing when it gives up on the content.
class NameCollector final : public QPDFObjectHandle::ParserCallbacks {
public:
    void handleObject(QPDFObjectHandle object) override {
        std::vector<QPDFObjectHandle> pending{object};
        while (!pending.empty()) {
            QPDFObjectHandle value = pending.back();
            pending.pop_back();
            if (value.isName()) {
                names.insert(value.getName());
            } else if (value.isArray()) {
                for (auto& item : value.getArrayAsVector()) {
                    pending.push_back(item);
                }
            } else if (value.isDictionary()) {
                for (auto& [key, item] : value.getDictAsMap()) {
                    names.insert(key);
                    pending.push_back(item);
                }
            }
        }
    }
    void handleEOF() override {}

    std::set<std::string> names;
};

std::optional<std::set<std::string>> namesInContent(QPDFObjectHandle page) {
    NameCollector collector;
    try {
        QPDFPageObjectHelper(page).parseContents(&collector);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::move(collector.names);
}

// What the oracle compares of a page.
struct PageLook {
    std::optional<std::string> content;
    std::optional<ResourceEntries> resources;
    std::optional<std::set<std::string>> names;  // in the content
};

PageLook lookOf(QPDF& document, QPDFObjectHandle page) {
    PageLook look;
    try {
        look.content = contentOf(document, page);
    } catch (const std::exception&) {
    }
    try {
        look.resources = resourcesOf(document, page);
    } catch (const std::exception&) {
    }
    if (look.content) {  // not read again where it could not be decoded, or inflates beyond the cap
        look.names = namesInContent(page);
    }
    return look;
}

// The pages of the input the removal keeps, each with what it shows, read
// afresh; nothing when the input cannot be read again.
std::optional<std::vector<PageLook>> keptPagesLook(const uint8_t* pdf, size_t size, engine::PageIndexRange range) {
    try {
        QPDF input;
        input.setSuppressWarnings(true);
        input.processMemoryFile("fuzz input", reinterpret_cast<const char*>(pdf), size);
        readEveryObject(input);
        // Inherited attributes as the removal gets them: pushed down the tree
        // from its root, which a page whose /Parent is damaged does not reach
        // by climbing.
        input.pushInheritedAttributesToPage();
        const std::vector<QPDFObjectHandle> pages = input.getAllPages();
        std::vector<PageLook> looks;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (static_cast<int>(i) < range.begin || static_cast<int>(i) >= range.end) {
                // A page that is not a dictionary shows nothing to keep.
                QPDFObjectHandle page = pages[i];
                looks.push_back(page.isDictionary() ? lookOf(input, page) : PageLook{});
            }
        }
        return looks;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every entry of the kept page's resources is as it was; an entry of a
// category may be missing only where the page's content, as the parser
// reads it, does not name it.
void compareResources(size_t pageNumber, const PageLook& was, const ResourceEntries& now) {
    const std::string page = "kept page " + std::to_string(pageNumber);
    for (auto& [name, text] : now) {
        auto before = was.resources->find(name);
        if (before == was.resources->end()) {
            finding(page + " has a resource it did not have: " + name + " " + text);
        }
        if (before->second != text) {
            finding(page + " has other resources than in the input: " + name + "\n" + before->second + "\n" + text);
        }
    }
    for (auto& [name, text] : *was.resources) {
        if (now.count(name) != 0) {
            continue;
        }
        const size_t space = name.find(' ');
        const bool entry = space != std::string::npos && isResourceCategory(name.substr(0, space));
        if (!entry || !was.names || was.names->count(name.substr(space + 1)) != 0) {
            finding(page + " lost a resource it draws: " + name + " " + text);
        }
    }
}

void checkOutput(const std::string& output, size_t keptCount, const std::optional<std::vector<PageLook>>& before) {
    QPDF written;
    written.setSuppressWarnings(true);
    std::vector<QPDFObjectHandle> pages;
    try {
        written.processMemoryFile("removal output", output.data(), output.size());
        pages = written.getAllPages();
    } catch (const std::exception& error) {
        finding(std::string("the output cannot be read back: ") + error.what());
    }
    if (pages.size() != keptCount) {
        finding("the output has " + std::to_string(pages.size()) + " pages, the removal keeps " +
                std::to_string(keptCount));
    }
    bool comparable = before.has_value();
    try {
        written.pushInheritedAttributesToPage();  // as in the input's reading
    } catch (const std::exception&) {
        comparable = false;
    }
    QPDFObjectHandle kids = written.getRoot().getKey("/Pages").getKey("/Kids");
    for (int i = 0; kids.isArray() && i < kids.getArrayNItems(); ++i) {
        if (!kids.getArrayItem(i).isDictionary()) {
            finding("item " + std::to_string(i) + " of the page tree's /Kids is " + kids.getArrayItem(i).unparse());
        }
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].isDictionary()) {
            finding("page " + std::to_string(i + 1) + " of the output is not a dictionary");
        }
        if (!comparable || i >= before->size()) {
            continue;
        }
        const PageLook& was = (*before)[i];
        const PageLook now = lookOf(written, pages[i]);
        if (was.content && now.content && *was.content != *now.content) {
            finding("kept page " + std::to_string(i + 1) + " shows other content than in the input");
        }
        if (was.resources && now.resources) {
            compareResources(i + 1, was, *now.resources);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return -1;  // not even a range: not worth keeping in the corpus
    }
    const int startPage = static_cast<int8_t>(data[0]);
    const int endPage = static_cast<int8_t>(data[1]);
    const uint8_t* pdf = data + 2;
    const size_t pdfSize = size - 2;
    std::string output;
    engine::PageIndexRange range;
    size_t keptCount = 0;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("fuzz input", reinterpret_cast<const char*>(pdf), pdfSize);
        readEveryObject(document);
        const int pageCount = static_cast<int>(document.getAllPages().size());
        range = engine::clampPageRange(startPage, endPage, pageCount);
        keptCount = static_cast<size_t>(pageCount - range.size());
        // As the removal does it: the range as the marks of the pages it holds.
        engine::removePageSetAndReferences(document, engine::pageRangeMask(range, static_cast<size_t>(pageCount)));
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        output.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    } catch (const std::runtime_error&) {
        // QPDFExc and QPDFSystemError: the file is broken beyond repair.
        return 0;
    }
    checkOutput(output, keptCount, keptPagesLook(pdf, pdfSize, range));
    return 0;
}
