// removePagesWithReport followed and stopped from another thread
// (RemovalProgress): the writer's progress as it is reported, and a stop at
// each step leaves the output as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"

using namespace pdftest;

namespace {

constexpr int PAGE_COUNT = 300;

TEST(RemovePagesProgress, ReportsTheWritingFromStartToEnd) {
    ScratchDir dir;
    writeNumberedPdf(dir / "in.pdf", PAGE_COUNT);
    std::vector<int> reported;
    engine::RemovalProgress progress;
    progress.written = [&](int percent) { reported.push_back(percent); };
    engine::removePagesWithReport((dir / "in.pdf").string(), (dir / "out.pdf").string(),
                                  engine::PageSelection::pageRange(5, 8), nullptr, progress);
    EXPECT_EQ(pageNumbers(dir / "out.pdf"), withoutPages(PAGE_COUNT, 5, 8));
    ASSERT_GE(reported.size(), 10u) << "too few steps for a bar to move";
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GE(reported.front(), 0);
    EXPECT_EQ(reported.back(), 100);
}

// Where the stop is asked for: before the removal, or from the progress
// itself once the writing is at the given percentage.
struct StopCase {
    const char* name;
    int stopAtPercent;  // -1: before the removal starts
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.name; }

class RemovePagesStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(RemovePagesStopped, LeavesTheOutputAsItWasAndNoTemporaryFile) {
    const StopCase& c = GetParam();
    ScratchDir dir;
    writeNumberedPdf(dir / "in.pdf", PAGE_COUNT);
    writeBytes(dir / "out.pdf", "the output as it was");
    const std::set<std::string> before = dir.entries();

    std::stop_source stop;
    if (c.stopAtPercent < 0) {
        stop.request_stop();
    }
    engine::RemovalProgress progress;
    progress.stopRequested = [token = stop.get_token()] { return token.stop_requested(); };
    int lastReported = -1;
    progress.written = [&](int percent) {
        lastReported = percent;
        if (percent >= c.stopAtPercent && c.stopAtPercent >= 0) {
            stop.request_stop();
        }
    };
    EXPECT_THROW(engine::removePagesWithReport((dir / "in.pdf").string(), (dir / "out.pdf").string(),
                                               engine::PageSelection::pageRange(5, 8), nullptr, progress),
                 engine::RemovalStopped);
    EXPECT_EQ(readBytes(dir / "out.pdf"), "the output as it was");
    EXPECT_EQ(dir.entries(), before) << "a temporary file was left behind";
    // The writing never got to its end (before the start: never began).
    if (c.stopAtPercent < 0) {
        EXPECT_EQ(lastReported, -1);
    } else {
        EXPECT_LT(lastReported, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RemovePagesStopped,
                         ::testing::Values(StopCase{"BeforeTheStart", -1}, StopCase{"AsTheWritingStarts", 0},
                                           StopCase{"HalfWritten", 50}, StopCase{"MostlyWritten", 90}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The input as the output: stopped, the input stays whole.
TEST(RemovePagesProgress, AStoppedRemovalOfTheInputIntoItselfLeavesItWhole) {
    ScratchDir dir;
    writeNumberedPdf(dir / "in.pdf", PAGE_COUNT);
    const std::string inputBytes = readBytes(dir / "in.pdf");
    std::stop_source stop;
    engine::RemovalProgress progress;
    progress.stopRequested = [token = stop.get_token()] { return token.stop_requested(); };
    progress.written = [&](int percent) {
        if (percent >= 50) {
            stop.request_stop();
        }
    };
    EXPECT_THROW(engine::removePagesWithReport((dir / "in.pdf").string(), (dir / "in.pdf").string(),
                                               engine::PageSelection::pageRange(5, 8), nullptr, progress),
                 engine::RemovalStopped);
    EXPECT_EQ(readBytes(dir / "in.pdf"), inputBytes);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf"}));
}

}  // namespace
