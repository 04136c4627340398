// What a removal from many files says beside each file's own messages, and
// the warnings on a file whose removal was done but perhaps not as meant.
#include "engine/RemovePages.h"
#include "messages/BatchMessages.h"
#include "messages/RemovalWarnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The files done include those with a warning: in the third case 3 done and 2 failed make the 5,
// and the 1 with a warning is among the 3. The word "file" follows the total, "warning" follows
// its own count, and a count of 0 warnings drops the brackets.
TEST(BatchMessages, SumUpHowManyFilesWereDoneAndFailed) {
    EXPECT_EQ(messages::batchSummary(5, 5, 0, 0), "5 of 5 files done, none failed.");
    EXPECT_EQ(messages::batchSummary(1, 1, 0, 0), "1 of 1 file done, none failed.");
    EXPECT_EQ(messages::batchSummary(5, 3, 1, 2), "3 of 5 files done (1 with a warning), 2 failed.");
    EXPECT_EQ(messages::batchSummary(5, 4, 2, 1), "4 of 5 files done (2 with warnings), 1 failed.");
    EXPECT_EQ(messages::batchSummary(2, 0, 0, 2), "0 of 2 files done, 2 failed.");
}

TEST(BatchMessages, SayWhyAFileWasLeftAlone) {
    // The first argument is the file left alone, the second its output and the third the input
    // that this output would hit. Here the third equals the first, so the text says "itself" and
    // names --replace-input; in the next case another input is hit, and that option is not
    // offered.
    EXPECT_EQ(messages::outputIsAnInputMessage("a.pdf", "./a.pdf", "a.pdf"),
              "\"a.pdf\" was not done: its output \"./a.pdf\" is the input file itself, which only --replace-input replaces.");
    EXPECT_EQ(messages::outputIsAnInputMessage("in/a.pdf", "out/a.pdf", "out/a.pdf"),
              "\"in/a.pdf\" was not done: its output \"out/a.pdf\" is the input file \"out/a.pdf\".");
    EXPECT_EQ(messages::outputTakenMessage("b/x.pdf", "out/x.pdf", "a/x.pdf"),
              "\"b/x.pdf\" was not done: its output \"out/x.pdf\" would replace the output of \"a/x.pdf\".");
    EXPECT_EQ(messages::noOutputNameMessage("scans/"),
              "\"scans/\" was not done: it names no file whose name its output could take.");
    EXPECT_EQ(messages::outputFolderMissingMessage("out"), "Cannot write into \"out\": the folder does not exist.");
    EXPECT_EQ(messages::outputFolderNotAFolderMessage("out.pdf"), "Cannot write into \"out.pdf\": it is not a folder.");
}

// Derives pagesRemoved from the list, so that the two cannot disagree. The size must be read
// before the list is moved into the report.
engine::RemovalReport reportOf(int pageCount, std::vector<int> removedPages) {
    engine::RemovalReport report;
    report.pageCountBefore = pageCount;
    report.pagesRemoved = static_cast<int>(removedPages.size());
    report.removedPages = std::move(removedPages);
    return report;
}

TEST(RemovalWarnings, TellWhenNoPageOrEveryPageWasRemoved) {
    EXPECT_EQ(messages::removalWarning(reportOf(12, {}), "in.pdf", "out/in.pdf"),
              "No page of \"in.pdf\" was removed (it has 12 pages): the page list takes none of them; "
              "\"out/in.pdf\" is a copy of it.");
    EXPECT_EQ(messages::removalWarning(reportOf(1, {}), "in.pdf", "out.pdf"),
              "No page of \"in.pdf\" was removed (it has 1 page): the page list takes none of them; \"out.pdf\" is a "
              "copy of it.");
    EXPECT_EQ(messages::removalWarning(reportOf(3, {1, 2, 3}), "in.pdf", "out.pdf"),
              "Every page of \"in.pdf\" was removed (3 pages); \"out.pdf\" is a PDF file without pages, "
              "which most PDF readers will not open.");
    // Three pages removed again, as in the case above, but out of 12: the number alone gives no
    // warning, only its match with the page count does.
    EXPECT_EQ(messages::removalWarning(reportOf(12, {1, 2, 3}), "in.pdf", "out.pdf"), std::nullopt);
    // Removing just the last page is an ordinary removal too, although its page number equals the
    // page count.
    EXPECT_EQ(messages::removalWarning(reportOf(12, {12}), "in.pdf", "out.pdf"), std::nullopt);
    EXPECT_EQ(messages::repairedInputMessage("in.pdf", "out/in.pdf"),
              "\"in.pdf\" was damaged and has been repaired as far as possible, so please check \"out/in.pdf\".");
}

}  // namespace
