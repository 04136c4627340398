// The preview service on POSIX systems: the workers it started are reaped.

#include "preview/tests/PreviewTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace previewtest;
using namespace std::chrono_literals;
using preview::PagePreviews;
using preview::PreviewBox;

namespace {

const PreviewBox thumbnail{40, 60};

TEST(PagePreviews, GoingAwayStopsAHangingWorkerAtOnceAndLeavesNoProcess) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "colours.pdf", 2);
    {
        auto options = testOptions({"--hang-on", "1"});
        options.timeLimits.page = 600s;
        PagePreviews previews(options);
        previews.setDocument(scratch / "colours.pdf", sys::Secret());
        previews.want({1}, thumbnail);
        std::this_thread::sleep_for(300ms);
    }
    // Every worker was reaped: this process has no child left.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
