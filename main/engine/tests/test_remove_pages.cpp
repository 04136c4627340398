// removePages: which pages remain, and how the output file is written or left
// alone when something fails. What needs POSIX permissions, limits or mounts
// is in test_remove_pages_posix.cpp.

#include <gtest/gtest.h>

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/QPDFWriter.hh>

#include <climits>
#include <iterator>
#include <map>

#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"

using namespace pdftest;

namespace {

// Runs the removal on small generated documents and reads the files back with qpdf to compare page
// numbers, attributes, encryption, reports and folder contents. A table of ranges drives the first
// test; the later ones each build one special input, several by editing the page tree by hand
// before it is written. The usual path is write, remove, reopen, with blocks that close the
// building document before the engine reads the file. Tests that touch files have a ScratchDir of
// their own, so they share no state and can run in any order.
struct RangeCase {
    const char* name;
    int pageCount;
    int startPage;
    int endPage;
    std::vector<int> remaining;
};

// Lets GoogleTest print a failing case by its name; without it the parameter would be shown as raw
// bytes. It has to stay in the namespace of RangeCase to be found.
std::ostream& operator<<(std::ostream& out, const RangeCase& c) { return out << c.name; }

class RemovePagesRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RemovePagesRange, KeepsTheOtherPagesInOrder) {
    const RangeCase& c = GetParam();
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeNumberedPdf(input, c.pageCount);
    // Taken before the removal, so that the comparison at the end shows any change to the input.
    const std::string inputBytes = readBytes(input);

    const engine::RemovalReport report = engine::removePagesWithReport(
        input.string(), output.string(), engine::PageSelection::pageRange(c.startPage, c.endPage));

    EXPECT_EQ(pageNumbers(output), c.remaining);
    EXPECT_EQ(report.pageCountBefore, c.pageCount);
    // The expected count follows from the table: Middle keeps 6 of 10 pages, so 4 were removed,
    // and StartAfterEnd keeps all 10, so the report must say 0.
    EXPECT_EQ(report.pagesRemoved, c.pageCount - static_cast<int>(c.remaining.size()));
    EXPECT_FALSE(report.inputWasRepaired);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(readBytes(input), inputBytes) << "the input was changed";
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"})) << "something was left behind";
}

// Ends outside the document are cut to it: -3 to 2 removes pages 1 and 2, and 5 to 100 removes 5
// to 10. A reversed range or one wholly outside removes nothing and still writes an output.
// Removing every page is allowed and leaves a document with none. WholeIntRange would overflow any
// size computed from the ends before they are clamped.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RemovePagesRange,
    ::testing::Values(RangeCase{"Middle", 10, 5, 8, {1, 2, 3, 4, 9, 10}},
                      RangeCase{"EndBeyondLastPage", 10, 5, 100, {1, 2, 3, 4}},
                      RangeCase{"StartBelowOne", 10, -3, 2, numbersFromTo(3, 10)},
                      RangeCase{"StartAfterEnd", 10, 8, 5, numbersFromTo(1, 10)},
                      RangeCase{"StartBeyondLastPage", 10, 11, 20, numbersFromTo(1, 10)},
                      RangeCase{"StartEqualsEnd", 10, 4, 4, {1, 2, 3, 5, 6, 7, 8, 9, 10}},
                      RangeCase{"FirstPageOnly", 10, 1, 1, numbersFromTo(2, 10)},
                      RangeCase{"LastPageOnly", 10, 10, 10, numbersFromTo(1, 9)},
                      RangeCase{"AllPages", 10, 1, 10, {}},
                      RangeCase{"WholeIntRange", 10, INT_MIN, INT_MAX, {}},
                      RangeCase{"BothBelowOne", 10, -5, 0, numbersFromTo(1, 10)},
                      RangeCase{"OnePageDocument", 1, 1, 1, {}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// The page's size, rotation and font, wherever in the page tree they are set.
std::string inheritedAttributes(QPDFObjectHandle page) {
    // getAttribute climbs /Parent until it finds the key; false tells it not to copy a shared
    // value into the page, so looking does not change the document. Values are unparsed resolved
    // because object numbers differ between input and output.
    QPDFPageObjectHelper helper(page);
    return helper.getAttribute("/MediaBox", false).unparseResolved() + " " +
           helper.getAttribute("/Rotate", false).unparseResolved() + " " +
           helper.getAttribute("/Resources", false).getKey("/Font").getKey("/F1").getKey("/BaseFont").unparse();
}

TEST(RemovePages, NestedPageTreeKeepsInheritedAttributes) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    // The fanout gives a tree with intermediate nodes, so attributes can sit above the pages and
    // would be lost if a page were detached from its node without them.
    writeNumberedPdf(input, 50, {.fanout = 3});

    // What each page inherits, before the removal.
    std::map<int, std::string> attributesBefore;
    {
        QPDF document;
        document.processFile(input.string().c_str());
        for (auto& page : document.getAllPages()) {
            // Keyed by the number a page shows, not by its position, which the removal shifts:
            // page 41 is the tenth page of the output.
            attributesBefore[pageNumberOf(page)] = inheritedAttributes(page);
        }
    }

    engine::removePages(input.string(), output.string(), 10, 40);

    // Pages 1 to 9 and 41 to 50 remain, 19 in all.
    EXPECT_EQ(pageNumbers(output), withoutPages(50, 10, 40));
    QPDF document;
    document.processFile(output.string().c_str());
    for (auto& page : document.getAllPages()) {
        const int number = pageNumberOf(page);
        // A number that was not in the input makes the map return an empty string, so a stray page
        // fails the comparison.
        EXPECT_EQ(inheritedAttributes(page), attributesBefore[number]) << "page " << number;
    }
}

TEST(RemovePages, EmptyInputPathThrowsAndCreatesNoOutput) {
    ScratchDir dir;
    const fs::path output = dir / "out.pdf";
    const Outcome outcome = runCaught([&] { engine::removePages("", output.string(), 5, 8); });
    EXPECT_TRUE(outcome.threw());
    // The output's folder exists, so the failure has to come from the input and must not be
    // reported as a problem with the output.
    EXPECT_NE(outcome.exceptionType, "OutputWriteError");
    EXPECT_TRUE(dir.entries().empty());
}

TEST(RemovePages, MissingInputThrowsTheLibrarysSystemError) {
    ScratchDir dir;
    EXPECT_THROW(engine::removePages((dir / "nothing.pdf").string(), (dir / "out.pdf").string(), 1, 1), QPDFSystemError);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(RemovePages, OutputSameAsInputGivesTheCorrectDocument) {
    ScratchDir dir;
    const fs::path file = dir / "doc.pdf";
    writeNumberedPdf(file, 30, {.padding = 2000});

    // qpdf reads objects from the input as they are needed, also while it writes. If the output
    // replaced the file's bytes before that was finished, the pages still to be read would be
    // gone.
    engine::removePages(file.string(), file.string(), 11, 20);

    EXPECT_EQ(pageNumbers(file), withoutPages(30, 11, 20));
    QPDF document;
    document.processFile(file.string().c_str());
    // A warning here would mean that the library had to mend the file while opening it.
    EXPECT_FALSE(document.anyWarnings());
    EXPECT_EQ(dir.entries(), std::set<std::string>{"doc.pdf"});
}

TEST(RemovePages, OutputSameAsInputThroughAnotherSpelling) {
    ScratchDir dir;
    const fs::path file = dir / "doc.pdf";
    writeNumberedPdf(file, 12, {.padding = 500});
    fs::create_directory(dir / "sub");

    // The path differs as text but leads to the same file, so comparing the two strings would not
    // reveal that input and output coincide. The folder sub has to exist for the system to resolve
    // the ".." after it.
    engine::removePages(file.string(), (dir.path() / "sub" / ".." / "doc.pdf").string(), 1, 6);

    EXPECT_EQ(pageNumbers(file), numbersFromTo(7, 12));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"doc.pdf", "sub"}));
}

TEST(RemovePages, OutputInMissingFolderFailsBeforeReadingTheInput) {
    ScratchDir dir;
    const fs::path output = dir / "missing" / "out.pdf";
    // The input does not exist either: the output's folder is checked first.
    const Outcome outcome = runCaught([&] { engine::removePages((dir / "absent.pdf").string(), output.string(), 1, 2); });
    // Had the input been opened first, the type would be QPDFSystemError, as for the missing input
    // above.
    EXPECT_EQ(outcome.exceptionType, "OutputWriteError");
    EXPECT_NE(outcome.message.find(output.string()), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("does not exist"), std::string::npos) << outcome.message;
    EXPECT_TRUE(dir.entries().empty());
}

TEST(RemovePages, OutputThatIsAFolderFails) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    writeNumberedPdf(input, 3);
    fs::create_directory(dir / "out.pdf");
    EXPECT_THROW(engine::removePages(input.string(), (dir / "out.pdf").string(), 1, 1), sys::OutputWriteError);
    // The folder must survive under its name and stay empty: nothing may be written into it, and
    // no temporary file may remain beside it.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"}));
    EXPECT_TRUE(fs::is_empty(dir / "out.pdf"));
}

TEST(RemovePages, EmptyOutputPathFails) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    writeNumberedPdf(input, 3);
    EXPECT_THROW(engine::removePages(input.string(), "", 1, 1), sys::OutputWriteError);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"in.pdf"});
}

// Removing pages from `input`, which the library refuses with `errorCode`,
// throws the library's QPDFExc and writes nothing into the folder.
void expectInputRefused(const ScratchDir& dir, const fs::path& input, int errorCode) {
    // The folder may hold nothing but the input when this is called, because the listing below is
    // compared with that single name.
    const Outcome outcome = runCaught([&] { engine::removePages(input.string(), (dir / "out.pdf").string(), 1, 2); });
    EXPECT_EQ(outcome.exceptionType, "QPDFExc") << outcome.message;
    EXPECT_EQ(outcome.qpdfErrorCode, errorCode);
    EXPECT_EQ(dir.entries(), std::set<std::string>{input.filename().string()});
}

TEST(RemovePages, PasswordProtectedInputThrowsAndWritesNothing) {
    ScratchDir dir;
    const fs::path input = dir / "locked.pdf";
    // Every permission is granted, so the missing user password is the only thing that can stop
    // the removal.
    writeNumberedPdf(input, 5, {}, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("user", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    });
    expectInputRefused(dir, input, qpdf_e_password);
}

TEST(RemovePages, EncryptedInputWithoutUserPasswordKeepsItsEncryption) {
    ScratchDir dir;
    const fs::path input = dir / "restricted.pdf";
    const fs::path output = dir / "out.pdf";
    // An empty user password lets the file open without one, while the restrictions stay in force:
    // no extraction, no other modification and printing in low resolution only. The expectations
    // below repeat exactly these flags.
    writeNumberedPdf(input, 5, {}, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("", "owner", true, false, true, true, true, false, qpdf_r3p_low, true);
    });
    engine::removePages(input.string(), output.string(), 2, 3);
    EXPECT_EQ(pageNumbers(output), (std::vector<int>{1, 4, 5}));
    QPDF document;
    // Opening without a password also shows that the output has kept the empty user password.
    document.processFile(output.string().c_str());
    int revision = 0;
    int permissions = 0;
    ASSERT_TRUE(document.isEncrypted(revision, permissions));
    EXPECT_EQ(revision, 6);
    EXPECT_FALSE(document.allowExtractAll());
    EXPECT_FALSE(document.allowModifyOther());
    EXPECT_FALSE(document.allowPrintHighRes());
    // Together with the refused high resolution this pins down the low setting; either check alone
    // would also hold for another print setting.
    EXPECT_TRUE(document.allowPrintLowRes());
}

TEST(RemovePages, NonPdfInputThrowsAndWritesNothing) {
    ScratchDir dir;
    const fs::path input = dir / "notes.pdf";
    writeBytes(input, "These are plain words, not a PDF document.\n");
    expectInputRefused(dir, input, qpdf_e_damaged_pdf);
}

TEST(RemovePages, InputDamagedBeyondRepairThrowsAndWritesNothing) {
    ScratchDir dir;
    const fs::path input = dir / "broken.pdf";
    // A valid document is written first and then cut to its first 60 bytes, so the file still
    // looks like a PDF at its start but has no page tree left to rebuild.
    writeNumberedPdf(input, 5);
    // Keep the header and a little of the first object, nothing after it.
    writeBytes(input, readBytes(input).substr(0, 60));
    expectInputRefused(dir, input, qpdf_e_damaged_pdf);
}

TEST(RemovePages, RepairableInputIsWrittenRepairedAndReported) {
    ScratchDir dir;
    const fs::path input = dir / "damaged.pdf";
    const fs::path output = dir / "out.pdf";
    writeRepairableDamagedPdf(input, 8);

    // The capture has to start before the engine opens the input, since qpdf sends its warnings to
    // standard error unless told otherwise. The warnings are expected in the report and nowhere
    // else.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const engine::RemovalReport report =
        engine::removePagesWithReport(input.string(), output.string(), engine::PageSelection::pageRange(3, 4));
    const std::string console = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    EXPECT_TRUE(report.inputWasRepaired);
    EXPECT_FALSE(report.warnings.empty());
    EXPECT_EQ(console, "") << "the library's warnings reached the console";
    EXPECT_EQ(pageNumbers(output), (std::vector<int>{1, 2, 5, 6, 7, 8}));
    QPDF document;
    document.processFile(output.string().c_str());
    // Warnings are not suppressed for this document, so damage copied into the output would show
    // up here.
    EXPECT_FALSE(document.anyWarnings()) << "the output is not repaired";
}

TEST(RemovePages, WrongPageCountIsMendedAndReported) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, 6);
        // Set after the pages are in, because the library keeps /Count up to date as pages are
        // inserted. The tree now claims 9 pages and holds 6.
        document.getRoot().getKey("/Pages").replaceKey("/Count", QPDFObjectHandle::newInteger(9));
        writeDocument(document, input);
    }
    const engine::RemovalReport report =
        engine::removePagesWithReport(input.string(), output.string(), engine::PageSelection::pageRange(2, 2));
    EXPECT_TRUE(report.inputWasRepaired);
    // An assertion rather than an expectation, as the next line reads the first element.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("/Count"), std::string::npos);
    EXPECT_EQ(pageNumbers(output), (std::vector<int>{1, 3, 4, 5, 6}));
    QPDF document;
    document.processFile(output.string().c_str());
    // One of the six real pages is gone, so 5; taking one off the false count would have given 8.
    EXPECT_EQ(document.getRoot().getKey("/Pages").getKey("/Count").getIntValue(), 5);
}

// A page tree entry that is not a dictionary: a null object (as a damaged
// object is read), a number, a stream. The library counts it as a page, and so
// does the page count the user chooses the range from.
TEST(RemovePages, PageTreeEntriesThatAreNotPagesBecomeBlankPages) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    for (const std::string kind : {"null object", "null object that is the root's /Parent", "number", "stream"}) {
        {
            QPDF document;
            document.emptyPDF();
            addNumberedPages(document, 3);
            std::vector<QPDFObjectHandle> kids = document.getAllPages();
            // Index 1 is page 2. The prefix test catches both null kinds, and the null is made an
            // indirect object so that /Kids holds a reference to it.
            kids[1] = kind.find("null object") == 0 ? document.makeIndirectObject(QPDFObjectHandle::newNull())
                      : kind == "number"              ? QPDFObjectHandle::newInteger(42)
                                                      : document.newStream("BT ET");
            // The array is replaced directly, past the library's page functions, and /Count stays
            // 3, so the odd entry is the only damage in the tree.
            document.getRoot().getKey("/Pages").replaceKey("/Kids", QPDFObjectHandle::newArray(kids));
            writeDocument(document, input);
        }
        if (kind == "null object that is the root's /Parent") {
            // The library climbs /Parent from the root while it leads to a
            // dictionary: a blank page put in the null's place would become
            // the whole page tree. (The writer leaves out a key whose value
            // is null: the bytes are edited, and the library repairs the
            // cross-reference table they shift.)
            QPDF written;
            // The writer gives objects new numbers, so the null's number has to be looked up in
            // the written file and not in the document that was built.
            written.processFile(input.string().c_str());
            const std::string null = written.getAllPages()[1].getObjGen().unparse(' ') + " R";
            std::string bytes = readBytes(input);
            const std::string root = "/Type /Pages";
            // Only the first match is edited. The text cannot match a page, whose type lacks the
            // final s.
            bytes.replace(bytes.find(root), root.size(), "/Parent " + null + " " + root);
            writeBytes(input, bytes);
        }
        // -1: the blank page, which shows no number. Removed, the entry is
        // left as it is.
        for (auto [first, last, shown] : {std::tuple{3, 3, std::vector<int>{1, -1}},
                                          std::tuple{5, 4, std::vector<int>{1, -1, 3}},
                                          std::tuple{2, 2, std::vector<int>{1, 3}}}) {
            // Pages 5-4 is a reversed range that removes nothing, yet the odd entry must still be
            // replaced in the output.
            SCOPED_TRACE(kind + ", pages " + std::to_string(first) + "-" + std::to_string(last));
            const engine::RemovalReport report = engine::removePagesWithReport(
                input.string(), output.string(), engine::PageSelection::pageRange(first, last));
            EXPECT_EQ(report.pageCountBefore, 3);
            // True for 3-3 and for the empty range 5-4, false for 2-2, where page 2 itself is
            // removed and no replacement may be reported.
            const bool keepsPageTwo = first > 2 || last < 2;
            // Counts only the warning about page 2, because the report can hold others, for
            // instance about the cross-reference table that the edit above shifted.
            EXPECT_EQ(std::count_if(report.warnings.begin(), report.warnings.end(),
                                    [](const std::string& warning) {
                                        return warning.find("page 2 is ") != std::string::npos &&
                                               warning.find("replaced by a blank page") != std::string::npos;
                                    }),
                      keepsPageTwo ? 1 : 0);
            EXPECT_EQ(pageNumbers(output), shown);
            QPDF document;
            document.processFile(output.string().c_str());
            QPDFObjectHandle tree = document.getRoot().getKey("/Pages");
            EXPECT_EQ(tree.getKey("/Count").getIntValue(), static_cast<long long>(shown.size()));
            // Reads /Kids itself instead of calling getAllPages, which may mend a tree while
            // walking it and so hide what was really written.
            for (auto& page : tree.getKey("/Kids").getArrayAsVector()) {
                ASSERT_TRUE(page.isDictionary()) << page.unparse();
                EXPECT_TRUE(page.getKey("/MediaBox").isArray());
                // Each kid must point back to the node that lists it, or a reader climbing /Parent
                // would look for inherited attributes in the wrong place.
                EXPECT_TRUE(page.getKey("/Parent").isSameObjectAs(tree));
            }
        }
    }
}

// A damaged tree: page 1's /Parent is a node that holds its resources and
// size but is not among the kids of the root, so the descent from the root
// that pushes inherited attributes down does not pass it. A reader that climbs
// /Parent shows page 1 with them, and so must the output, whose flat tree
// leads nowhere else.
TEST(RemovePages, PageKeepsWhatItsParentChainGivesIt) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, 3);
        QPDFObjectHandle first = document.getAllPages()[0];
        QPDFObjectHandle resources = first.getKey("/Resources");
        // The node has no kids and a count of 0, so it adds no pages and is reached only through
        // page 1's /Parent.
        QPDFObjectHandle node = document.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Pages /Kids [] /Count 0 /MediaBox [0 0 595 842] >>"));
        node.replaceKey("/Resources", resources);
        node.replaceKey("/Parent", document.getRoot().getKey("/Pages"));
        // With its own entries gone, page 1 has these attributes only by way of the node. The
        // resources were fetched beforehand, since they could not be read from the page
        // afterwards.
        first.removeKey("/Resources");
        first.removeKey("/MediaBox");
        first.replaceKey("/Parent", node);
        writeDocument(document, input);
    }
    // Page 1 is kept both times, once with page 2 after it and once with page 3, so it stays at
    // index 0.
    for (auto [first, last] : {std::pair{3, 3}, std::pair{2, 2}}) {
        SCOPED_TRACE("pages " + std::to_string(first) + "-" + std::to_string(last));
        engine::removePages(input.string(), output.string(), first, last);
        QPDF document;
        document.processFile(output.string().c_str());
        QPDFObjectHandle page = document.getAllPages().at(0);
        EXPECT_EQ(pageNumberOf(page), 1);
        // getKey does not climb, so this passes only if the attributes were written onto the page
        // itself.
        EXPECT_EQ(page.getKey("/Resources").getKey("/Font").getKey("/F1").getKey("/BaseFont").unparse(), "/Helvetica");
        EXPECT_EQ(page.getKey("/MediaBox").unparse(), "[ 0 0 595 842 ]");
    }
}

// More such nodes, shared: pages 1 and 2 hang from a node (their size) below
// another (resources and rotation) that page 3 hangs from directly; pages 4
// and 5 from the two nodes of a /Parent loop, each with a size of its own,
// one with resources and a crop box too. Every kept page shows after the removal what
// climbing its own chain shows before, whichever of the pages sharing a node
// comes first.
TEST(RemovePages, PagesSharingNodesOffTheTreeKeepWhatEachChainGivesThem) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    // Its size, crop box, rotation and font, wherever in its chain they are.
    const auto shown = [](QPDFObjectHandle page) {
        // The helper stops at a node it has already visited, so the /Parent loop built below does
        // not trap it.
        QPDFPageObjectHelper helper(page);
        std::string all;
        for (const char* key : {"/MediaBox", "/CropBox", "/Rotate"}) {
            all += helper.getAttribute(key, false).unparseResolved() + " ";
        }
        return all + helper.getAttribute("/Resources", false).getKey("/Font").getKey("/F1").getKey("/BaseFont").unparse();
    };
    std::map<int, std::string> before;
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, 6);
        std::vector<QPDFObjectHandle> pages = document.getAllPages();
        QPDFObjectHandle resources = pages[0].getKey("/Resources");
        const auto node = [&document](const char* text) {
            return document.makeIndirectObject(QPDFObjectHandle::parse(text));
        };
        QPDFObjectHandle upper = node("<< /Type /Pages /Kids [] /Count 0 /Rotate 90 >>");
        upper.replaceKey("/Resources", resources);
        upper.replaceKey("/Parent", document.getRoot().getKey("/Pages"));
        QPDFObjectHandle lower = node("<< /Type /Pages /Kids [] /Count 0 /MediaBox [0 0 500 500] >>");
        lower.replaceKey("/Parent", upper);
        QPDFObjectHandle looped = node("<< /Type /Pages /Kids [] /Count 0 /MediaBox [0 0 300 300] >>");
        QPDFObjectHandle loopedBack = node("<< /Type /Pages /Kids [] /Count 0 /MediaBox [0 0 200 200] /CropBox [0 0 100 100] >>");
        loopedBack.replaceKey("/Resources", resources);
        // Closes the loop. Page 5 starts at looped, takes the size 300 by 300 there and finds the
        // crop box and resources one step up; page 4 starts at loopedBack and has its size, 200 by
        // 200, crop box and resources at once.
        looped.replaceKey("/Parent", loopedBack);
        loopedBack.replaceKey("/Parent", looped);
        // One entry for each of pages 1 to 5, in page order; page 6 is left out and keeps its own
        // attributes.
        const QPDFObjectHandle parents[] = {lower, lower, upper, loopedBack, looped};
        for (std::size_t index = 0; index < std::size(parents); ++index) {
            pages[index].removeKey("/Resources");
            pages[index].removeKey("/MediaBox");
            pages[index].replaceKey("/Parent", parents[index]);
        }
        for (QPDFObjectHandle page : pages) {
            // Recorded after the pages are rehung, through the handles fetched earlier, so these
            // are the values that climbing the damaged chains gives.
            before[pageNumberOf(page)] = shown(page);
        }
        writeDocument(document, input);
    }
    // If the chains gave equal results, a page that received its neighbour's attributes would pass
    // unnoticed. Pages 1 and 3 differ by the lower node's size, pages 4 and 5 by the sizes in the
    // loop.
    ASSERT_NE(before[1], before[3]);
    ASSERT_NE(before[4], before[5]);
    // Removing page 6 keeps all the sharing pages; removing page 1 makes page 2 the first to use
    // the lower node; removing page 4 leaves page 5 alone with the loop.
    for (auto [first, last] : {std::pair{6, 6}, std::pair{1, 1}, std::pair{4, 4}}) {
        SCOPED_TRACE("page " + std::to_string(first) + " removed");
        engine::removePages(input.string(), output.string(), first, last);
        QPDF document;
        document.processFile(output.string().c_str());
        for (QPDFObjectHandle page : document.getAllPages()) {
            EXPECT_EQ(shown(page), before[pageNumberOf(page)]) << "page " << pageNumberOf(page);
        }
    }
}

TEST(OutputWriteError, NamesTheFileAndTheReason) {
    const sys::OutputWriteError error("/some/out.pdf", sys::OutputWriteError::Problem::writeFailed,
                                 std::make_error_code(std::errc::no_space_on_device));
    EXPECT_NE(std::string(error.what()).find("\"/some/out.pdf\""), std::string::npos) << error.what();
    // This is the wording of the Linux C library for that error, so the check depends on the
    // platform.
    EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
    EXPECT_EQ(error.outputFile(), "/some/out.pdf");
    EXPECT_EQ(error.problem(), sys::OutputWriteError::Problem::writeFailed);
    // An error code compared with std::errc matches by meaning, so this would hold for a code
    // taken from the system's own category too.
    EXPECT_EQ(error.error(), std::errc::no_space_on_device);
}

}  // namespace
