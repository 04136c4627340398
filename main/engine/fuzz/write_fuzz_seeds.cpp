// write_fuzz_seeds FOLDER: the fuzz target's seed corpus, made by the test
// suite's document builders. Each seed is the fuzz target's input: two bytes
// of page range (signed), then a PDF.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>
#include <string>

#include "engine/tests/support/MalformedPdf.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/RichPdf.h"

namespace {

using namespace pdftest;

// Writes `document` as seed `name` with the range `first`..`last`.
void writeSeed(const fs::path& folder, const std::string& name, int first, int last,
               const std::function<void(const fs::path&)>& writePdf) {
    const fs::path pdf = folder / (name + ".pdf");
    writePdf(pdf);
    std::string seed{static_cast<char>(static_cast<int8_t>(first)), static_cast<char>(static_cast<int8_t>(last))};
    seed += readBytes(pdf);
    writeBytes(folder / name, seed);
    fs::remove(pdf);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        // Bookmarks, named destinations, links, a form, a structure tree, page
        // labels, article threads and an open action.
        writeSeed(folder, "rich-middle", 5, 8, writeRichPdf);
        writeSeed(folder, "rich-ends", -3, 2, writeRichPdf);
        writeSeed(folder, "rich-all", 1, 100, writeRichPdf);
        writeSeed(folder, "rich-object-streams", 2, 9, [](const fs::path& path) {
            QPDF document;
            writeRichPdf(path);
            document.processFile(path.c_str());
            writeDocument(document, path.string() + ".tmp",
                          [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
            fs::rename(path.string() + ".tmp", path);
        });
        // A page tree of intermediate nodes with inherited attributes.
        writeSeed(folder, "page-tree", 3, 7, [](const fs::path& path) {
            FixtureOptions tree;
            tree.fanout = 3;
            writeNumberedPdf(path, 12, tree);
        });
        // A reference to object -50, which the fuzz target found the hashing
        // of object numbers undefined for (the table is rebuilt).
        writeSeed(folder, "negative-object-number", 2, 11, [](const fs::path& path) {
            FixtureOptions tree;
            tree.fanout = 3;
            writeNumberedPdf(path, 12, tree);
            std::string bytes = readBytes(path);
            const std::string page = "/Type /Page ";
            bytes.replace(bytes.find(page), page.size(), page + "/Broken -50 0 R ");
            writeBytes(path, bytes);
        });
        // A cross-reference table the library has to rebuild.
        writeSeed(folder, "damaged-xref", 2, 3, [](const fs::path& path) { writeRepairableDamagedPdf(path, 4); });
        // Objects that are both a kept page (or what one is shown with) and
        // something of the removed page 3.
        for (const MalformedShape& shape : malformedShapes()) {
            writeSeed(folder, std::string("shape-") + shape.name, 3, 3,
                      [&](const fs::path& path) { writeMalformedPdf(path, shape); });
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
