/*
 * Generates PDFs in which page n shows "Page n" and reads those numbers back, so that a test can
 * tell which pages a result holds and in what order. The text goes from pageContent through
 * addNumberedPages into the file, and pageNumberOf finds it again with a pattern, so the two must
 * change together. Other helpers provide scratch folders, walk the object graph and turn
 * exceptions into values to compare.
 */
#include "engine/tests/support/PdfTestSupport.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "system/OutputFile.h"
#include "system/Utf8Path.h"

namespace pdftest {

ScratchDir::ScratchDir() {
    std::random_device random;
    // create_directories accepts a folder that exists already, so a fresh one depends on the name:
    // the process id keeps parallel test processes apart, the random number keeps folders of one
    // process apart.
    path_ = fs::temp_directory_path() / ("page-removal-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(random()));
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Gives the owner's rights back first, since a folder left read-only could not be emptied.
    // Both calls report through the error code because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path ScratchDir::operator/(const std::string& name) const {
    return path_ / sys::pathFromUtf8(name);
}

std::set<std::string> ScratchDir::entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(sys::utf8FromPath(entry.path().filename()));
    }
    return names;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string pageContent(int number, size_t padding) {
    std::string content = "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(number) + ") Tj ET\n";
    if (padding > 0) {
        // Seeded with the page number, so a page gets the same filler on each run while different
        // pages get different filler.
        std::mt19937 random(static_cast<unsigned>(number));
        // The percent sign starts a PDF comment that lasts to the end of the line, so the filler
        // is not drawn. Hex digits cannot end that line early. A padding of 5 adds 7 bytes,
        // counting the sign and the line break.
        content += "%";
        static const char digits[] = "0123456789abcdef";
        for (size_t i = 0; i < padding; ++i) {
            content += digits[random() % 16];
        }
        content += "\n";
    }
    return content;
}

void addNumberedPages(QPDF& document, int pageCount, FixtureOptions options) {
    QPDFObjectHandle font = document.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", QPDFObjectHandle::newDictionary({{"/F1", font}}));

    std::vector<QPDFObjectHandle> nodes;
    for (int number = 1; number <= pageCount; ++number) {
        QPDFObjectHandle page = document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        page.replaceKey("/Contents", document.newStream(pageContent(number, options.padding)));
        // In a flat tree each page carries its own size and resources. In a deeper tree they are
        // left out here and inherited from the nodes above, in the end from the root.
        if (options.fanout == 0) {
            page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 612 792]"));
            page.replaceKey("/Resources", resources);
        } else if (number % 7 == 0) {
            // A page of its own size among inherited ones.
            page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 595 842]"));
        }
        nodes.push_back(page);
    }

    QPDFObjectHandle root = document.getRoot().getKey("/Pages");
    // Makes `kids` the kids of `parent`, counting the pages below them.
    const auto adopt = [](QPDFObjectHandle parent, std::vector<QPDFObjectHandle> kids) {
        long long count = 0;
        for (auto& kid : kids) {
            kid.replaceKey("/Parent", parent);
            // A kid with a /Count is an intermediate node and stands for the pages below it; a
            // page counts as one. Kids counting 3, 3 and 1 give 7.
            count += kid.hasKey("/Count") ? kid.getKey("/Count").getIntValue() : 1;
        }
        parent.replaceKey("/Kids", QPDFObjectHandle::newArray(kids));
        parent.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    };
    if (options.fanout > 0) {
        // Group the nodes level by level until at most `fanout` remain.
        int level = 0;
        // Ten pages with a fanout of 3 become groups of 3, 3, 3 and 1; these four nodes are still
        // too many and become 3 and 1, which the root adopts. Each round must shrink the list,
        // which takes a fanout of 2 or more.
        while (static_cast<int>(nodes.size()) > options.fanout) {
            std::vector<QPDFObjectHandle> parents;
            for (size_t start = 0; start < nodes.size(); start += static_cast<size_t>(options.fanout)) {
                QPDFObjectHandle parent = document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages >>"));
                const size_t end = std::min(nodes.size(), start + static_cast<size_t>(options.fanout));
                adopt(parent, {nodes.begin() + static_cast<long>(start), nodes.begin() + static_cast<long>(end)});
                // parents.size() is still the index of this group. Level 0 rotates groups 1, 4, 7
                // and so on, level 1 groups 0, 3, 6, so rotated and plain branches mix.
                if ((parents.size() + static_cast<size_t>(level)) % 3 == 1) {
                    parent.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
                }
                // Applies to groups 2, 6, 10 of a level. With a fanout of 3, group 2 of the lowest
                // level holds pages 7 to 9: pages 8 and 9 inherit this size, page 7 keeps its own.
                if (parents.size() % 4 == 2) {
                    parent.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 300 300]"));
                }
                parents.push_back(parent);
            }
            nodes = parents;
            ++level;
        }
        adopt(root, nodes);
        root.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 612 792]"));
        root.replaceKey("/Resources", resources);
        // The tree was built behind the library's back, so its list of pages has to be read anew
        // before getAllPages is used.
        document.updateAllPagesCache();
    } else {
        for (auto& page : nodes) {
            document.addPage(page, false);
        }
    }
}

void writeDocument(QPDF& document, const fs::path& path, const std::function<void(QPDFWriter&)>& configure) {
    // The writer keeps the name's pointer until it writes.
    const std::string file = sys::utf8FromPath(path);
    QPDFWriter writer(document, file.c_str());
    writer.setStaticID(true);
    // Runs after the static ID is set and before writing, so a caller's settings have the last
    // word.
    if (configure) {
        configure(writer);
    }
    writer.write();
}

void writeNumberedPdf(const fs::path& path, int pageCount, FixtureOptions options,
                      const std::function<void(QPDFWriter&)>& configure) {
    QPDF document;
    document.emptyPDF();
    addNumberedPages(document, pageCount, options);
    writeDocument(document, path, configure);
}

int pageNumberOf(QPDFObjectHandle page) {
    std::string content;
    // /Contents may be one stream or an array of them. The decoded pieces are joined before the
    // search, and decoding is needed because a written file may hold them compressed.
    for (auto& stream : QPDFPageObjectHelper(page).getPageContents()) {
        auto buffer = stream.getStreamData(qpdf_dl_generalized);
        content.append(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    }
    static const std::regex shown(R"(\(Page (\d+)\) Tj)");
    std::smatch match;
    return std::regex_search(content, match, shown) ? std::stoi(match[1]) : -1;
}

std::vector<int> pageNumbers(const fs::path& path) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(sys::utf8FromPath(path).c_str());
    std::vector<int> numbers;
    for (auto& page : document.getAllPages()) {
        numbers.push_back(pageNumberOf(page));
    }
    return numbers;
}

int pageObjectsIn(QPDF& document) {
    int count = 0;
    for (auto& object : document.getAllObjects()) {
        // A stream does not count as a dictionary here, so only plain dictionaries with this /Type
        // are counted, whether or not the page tree lists them.
        if (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page")) {
            ++count;
        }
    }
    return count;
}

int pageObjectsInFile(const fs::path& path) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(sys::utf8FromPath(path).c_str());
    return pageObjectsIn(document);
}

std::vector<int> numbersFromTo(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> withoutPages(int pageCount, int first, int last) {
    std::vector<int> kept;
    for (int page = 1; page <= pageCount; ++page) {
        // withoutPages(5, 2, 3) gives 1, 4, 5. A range with first above last removes nothing.
        if (page < first || page > last) {
            kept.push_back(page);
        }
    }
    return kept;
}

void writeRepairableDamagedPdf(const fs::path& path, int pageCount) {
    writeNumberedPdf(path, pageCount);
    std::string bytes = readBytes(path);
    // Searches from the end, so the trailer's own keyword is found even if the same word occurs
    // earlier. All from there on is replaced, and the objects before it stay intact.
    const auto table = bytes.rfind("startxref");
    if (table == std::string::npos) {
        throw std::runtime_error("no startxref in " + path.string());
    }
    bytes.replace(table, std::string::npos, "startxref\n999999\n%%EOF\n");
    writeBytes(path, bytes);
}

// Walks with a list of pending objects instead of recursion, so long chains do not use up the call
// stack. Direct objects are searched but not reported, as they have no object number.
ObjectSet reachable(std::vector<QPDFObjectHandle> start, bool skipPageParents, const ObjectSet& barrier) {
    ObjectSet seen;
    while (!start.empty()) {
        QPDFObjectHandle object = start.back();
        start.pop_back();
        // An object of the barrier is neither entered nor reported, even when it is in `start`. A
        // failed insert means the object was seen before, which is what ends loops.
        if (object.isIndirect() &&
            (barrier.count(object.getObjGen()) || !seen.insert(object.getObjGen()).second)) {
            continue;
        }
        if (object.isStream()) {
            object = object.getDict();
        }
        if (object.isDictionary()) {
            const bool pageNode = object.getKey("/Type").isNameAndEquals("/Page") ||
                                  object.getKey("/Type").isNameAndEquals("/Pages");
            for (auto& [key, value] : object.getDictAsMap()) {
                // Only the /Parent of page tree nodes is skipped; that of a form field or a
                // bookmark is still followed.
                if (!(skipPageParents && pageNode && key == "/Parent")) {
                    start.push_back(value);
                }
            }
        } else if (object.isArray()) {
            for (auto& item : object.getArrayAsVector()) {
                start.push_back(item);
            }
        }
    }
    return seen;
}

Outcome runCaught(const std::function<void()>& action) {
    Outcome outcome;
    try {
        action();
    } catch (const sys::OutputWriteError& error) {
        outcome = {"OutputWriteError", error.what()};
    } catch (const QPDFExc& error) {
        // Must stay ahead of the std::exception handler, which would also match a QPDFExc and lose
        // its error code. When nothing is thrown, the outcome keeps its defaults, an empty type
        // and -1.
        outcome = {"QPDFExc", error.what(), static_cast<int>(error.getErrorCode())};
    } catch (const std::exception& error) {
        outcome = {"std::exception", error.what()};
    } catch (...) {
        outcome = {"unknown", ""};
    }
    return outcome;
}

}  // namespace pdftest
