// The real command line killed (SIGKILL) at random moments of a removal that
// writes a large output: whenever it dies, the output is either as it was
// (absent, or the file it was to replace, byte for byte) or complete, with
// exactly the pages kept. The output is written beside its place and put
// there in one step once it is on the disk, and the disk's write-back starts
// while it is written (system/BackgroundWriter.h): neither may let a
// half-written file take the output's name.

#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/ProcessTestSupport.h"
#include "tests/support/TestProcess.h"

#include <csignal>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace pdftest;
using Clock = std::chrono::steady_clock;

constexpr int PAGES = 160;
constexpr int FIRST_REMOVED = 21;
constexpr int LAST_REMOVED = 40;

// The command line removing the pages, started and not waited for.
std::optional<test_process::Process> startRemoval(const fs::path& input, const fs::path& output) {
    std::optional<test_process::Process> removal = test_process::Process::start(
        {.arguments = {PAGE_REMOVAL_BINARY, "--remove",
                       std::to_string(FIRST_REMOVED) + "-" + std::to_string(LAST_REMOVED), input.string(),
                       output.string()},
         .output = test_process::Stream::nothing()});
    if (!removal) {
        ADD_FAILURE() << "cannot start " << PAGE_REMOVAL_BINARY;
    }
    return removal;
}

// Whether `output` is a complete PDF with exactly the pages kept, as qpdf
// checks it and as its pages' numbers say.
void expectCompleteOutput(const fs::path& output) {
    EXPECT_EQ(runTool({"qpdf", "--check", output.string()}), std::optional<int>(0)) << "qpdf --check fails";
    EXPECT_EQ(pageNumbers(output), withoutPages(PAGES, FIRST_REMOVED, LAST_REMOVED));
}

class KilledRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        // About 200 KB of incompressible content a page: a 32 MB output,
        // which takes the program long enough to be killed at any stage.
        writeNumberedPdf(input, PAGES, {.padding = 200'000});
        writeNumberedPdf(previous, 3);
    }

    ScratchDir scratch;
    const fs::path input = scratch.path() / "in.pdf";
    const fs::path previous = scratch.path() / "previous.pdf";
    const fs::path output = scratch.path() / "out.pdf";
};

TEST_F(KilledRemoval, LeavesTheOutputCompleteOrAsItWas) {
    ASSERT_EQ(runTool({"qpdf", "--version"}), std::optional<int>(0)) << "qpdf is not installed";
    // A whole run: how long it takes here, and what it writes.
    const auto started = Clock::now();
    std::optional<test_process::Process> whole = startRemoval(input, output);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->waitForExit(), 0);
    const auto duration = Clock::now() - started;
    expectCompleteOutput(output);

    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_real_distribution<double> share(0.0, 1.1);
    int keptAsItWas = 0;
    int completed = 0;
    for (int round = 0; round < 10; ++round) {
        // Half the rounds replace a file, half make a new one.
        const bool replacing = round % 2 == 0;
        fs::remove(output);
        if (replacing) {
            fs::copy_file(previous, output);
        }
        const auto killAfter =
            std::chrono::duration_cast<std::chrono::microseconds>(duration * share(random));
        std::ostringstream description;
        description << "round " << round << ": killed after " << killAfter.count() << " us of a "
               << std::chrono::duration_cast<std::chrono::microseconds>(duration).count() << " us run, "
               << (replacing ? "replacing a file" : "no file before");
        SCOPED_TRACE(description.str());

        std::optional<test_process::Process> removal = startRemoval(input, output);
        ASSERT_TRUE(removal);
        std::this_thread::sleep_for(killAfter);
        removal->kill();
        const int ended = removal->waitForExit();
        EXPECT_TRUE(ended == 0 || ended == 128 + SIGKILL) << "ended with " << ended;

        const bool unchanged = replacing ? fs::exists(output) && readBytes(output) == readBytes(previous)
                                         : !fs::exists(output);
        if (unchanged) {
            ++keptAsItWas;
        } else {
            ++completed;
            expectCompleteOutput(output);
        }
        // What a killed run leaves beside the output is its temporary file,
        // never under the output's name.
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            if (entry.path().extension() == ".tmp") {
                fs::remove(entry.path());
            }
        }
    }
    // Most kills land before the output is done: the case that matters
    // happened.
    EXPECT_GE(keptAsItWas, 1) << completed << " of 10 runs finished before they were killed";
}

}  // namespace
