// The preview service with real worker processes: the right pictures for
// the right pages, passwords, documents and pages that fail, workers that
// crash or hang, typing over a range, a new document, and the memory bound.

#include "preview/tests/PreviewTestSupport.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>

using namespace previewtest;
using namespace std::chrono_literals;
using preview::DocumentStatus;
using preview::FinishedPreview;
using preview::PagePreviews;
using preview::PreviewBox;
using preview::PreviewFailure;
using preview::PreviewSize;

namespace {

const PreviewBox thumbnail{40, 60};

// Every page of `pages` came with its own colour, or failed as `failures` says.
void expectPictures(const std::map<int, FinishedPreview>& taken, const std::vector<int>& pages,
                    const std::map<int, PreviewFailure>& failures = {}) {
    for (const int page : pages) {
        ASSERT_TRUE(taken.count(page)) << "page " << page << " never came";
        const FinishedPreview& finished = taken.at(page);
        if (failures.count(page)) {
            EXPECT_EQ(finished.pixels, nullptr) << "page " << page;
            EXPECT_EQ(finished.failure, failures.at(page)) << "page " << page;
        } else {
            ASSERT_NE(finished.pixels, nullptr) << "page " << page;
            EXPECT_FALSE(finished.failure);
            EXPECT_TRUE(near(centreOf(*finished.pixels), colourOfPage(page)))
                << "page " << page << ": " << centreOf(*finished.pixels) << ", not " << colourOfPage(page);
        }
    }
}

TEST(PagePreviews, EachPageComesInItsOwnColourAndTheLargePictureFirst) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "colours.pdf", 8);
    PagePreviews previews(testOptions());
    previews.setDocument(scratch / "colours.pdf", sys::Secret());
    previews.want(pagesFromTo(1, 8), thumbnail);
    previews.wantEnlarged(6, {300, 300});
    const auto taken = takeCount(previews, 9);
    ASSERT_EQ(taken.size(), 9u);
    expectPictures(byPage(taken), pagesFromTo(1, 8));
    // The large picture is rendered before any thumbnail but the one that
    // may have been under way when it was asked for.
    std::size_t large = 0;
    while (large < taken.size() && taken[large].size != PreviewSize::enlarged) {
        ++large;
    }
    ASSERT_LE(large, 1u);
    const FinishedPreview& enlarged = taken[large];
    EXPECT_EQ(enlarged.page, 6);
    EXPECT_EQ(enlarged.pixels->width, 200);  // a 200 x 300 page in a 300 x 300 box
    EXPECT_EQ(enlarged.pixels->height, 300);
    EXPECT_TRUE(near(centreOf(*enlarged.pixels), colourOfPage(6)));
    for (const auto& finished : taken) {
        if (finished.size == PreviewSize::thumbnail) {
            EXPECT_EQ(finished.box, thumbnail);
            EXPECT_EQ(finished.pixels->height, thumbnail.height);
        }
    }
    const DocumentStatus status = previews.documentStatus();
    EXPECT_EQ(status.state, DocumentStatus::State::open);
    EXPECT_EQ(status.pageCount, 8);

    // Wanted again, cached pages come at once, and the same pictures.
    previews.want({3, 1}, thumbnail);
    const auto again = previews.takeFinished();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].page, 3);
    EXPECT_EQ(again[1].page, 1);
    EXPECT_EQ(again[0].pixels, byPage(taken).at(3).pixels);
}

TEST(PagePreviews, AnEncryptedDocumentOpensWithThePasswordGiven) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "locked.pdf", 3, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full,
                                         true);
    });
    PagePreviews previews(testOptions());
    previews.setDocument(scratch / "locked.pdf", sys::Secret("wrong"));
    previews.want(pagesFromTo(1, 3), thumbnail);
    expectPictures(byPage(takeCount(previews, 3)), pagesFromTo(1, 3),
                   {{1, PreviewFailure::needsPassword}, {2, PreviewFailure::needsPassword},
                    {3, PreviewFailure::needsPassword}});
    EXPECT_EQ(previews.documentStatus().failure, PreviewFailure::needsPassword);

    previews.setDocument(scratch / "locked.pdf", sys::Secret("user pw"));
    previews.want(pagesFromTo(1, 3), thumbnail);
    expectPictures(byPage(takeCount(previews, 3)), pagesFromTo(1, 3));
    EXPECT_EQ(previews.documentStatus().state, DocumentStatus::State::open);
}

TEST(PagePreviews, PagesOfADocumentThatCannotBeOpenedFailWithTheReason) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "locked.pdf", 2, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full,
                                         true);
    });
    pdftest::writeBytes(scratch / "text.pdf", "Not a PDF.\n");
    const std::pair<fs::path, PreviewFailure> cases[] = {
        {scratch / "locked.pdf", PreviewFailure::needsPassword},
        {scratch / "text.pdf", PreviewFailure::cannotOpen},
        {scratch / "missing.pdf", PreviewFailure::cannotOpen},
    };
    PagePreviews previews(testOptions());
    for (const auto& [path, reason] : cases) {
        previews.setDocument(path, sys::Secret("wrong"));
        previews.want({1, 2}, thumbnail);
        expectPictures(byPage(takeCount(previews, 2)), {1, 2}, {{1, reason}, {2, reason}});
        EXPECT_EQ(previews.documentStatus().state, DocumentStatus::State::failed) << path;
    }
}

TEST(PagePreviews, APageThatCannotBeRenderedFailsAndTheOthersCome) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "short.pdf", 3);
    // The page tree promises a fourth page that is not there.
    std::string bytes = pdftest::readBytes(scratch / "short.pdf");
    bytes.replace(bytes.find("/Count 3"), 8, "/Count 4");
    pdftest::writeBytes(scratch / "short.pdf", bytes);
    PagePreviews previews(testOptions());
    previews.setDocument(scratch / "short.pdf", sys::Secret());
    previews.want({4, 5, 0, 1, 2, 3}, thumbnail);
    expectPictures(byPage(takeCount(previews, 6)), {4, 5, 0, 1, 2, 3},
                   {{4, PreviewFailure::cannotRender}, {5, PreviewFailure::noSuchPage}, {0, PreviewFailure::noSuchPage}});
}

struct Misbehaviour {
    const char* name;
    std::vector<std::string> workerArguments;
    PreviewFailure failure;
};

class AWorkerThatMisbehaves : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(AWorkerThatMisbehaves, FailsItsPageAndTheNextPagesStillCome) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "colours.pdf", 6);
    auto options = testOptions(GetParam().workerArguments);
    options.timeLimits.page = 1s;
    PagePreviews previews(options);
    previews.setDocument(scratch / "colours.pdf", sys::Secret());
    previews.want(pagesFromTo(1, 6), thumbnail);
    const auto taken = takeCount(previews, 6);
    expectPictures(byPage(taken), pagesFromTo(1, 6), {{3, GetParam().failure}});
    // The failed page is not tried again (which would crash or hang again),
    // and the service goes on serving.
    previews.want({3, 5}, thumbnail);
    expectPictures(byPage(takeCount(previews, 2)), {5}, {{3, GetParam().failure}});
    previews.wantEnlarged(2, {100, 100});
    expectPictures(byPage(takeCount(previews, 1)), {2});
}

INSTANTIATE_TEST_SUITE_P(PagePreviews, AWorkerThatMisbehaves,
                         ::testing::Values(Misbehaviour{"Crashes", {"--crash-on", "3"}, PreviewFailure::crashed},
                                           Misbehaviour{"Hangs", {"--hang-on", "3"}, PreviewFailure::timedOut}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagePreviews, TypingOverARangeDropsItsPagesNotYetRendered) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "colours.pdf", 12);
    // Page 2 hangs until its time is up, so the second range is typed while
    // the first is sure to have pages waiting.
    auto options = testOptions({"--hang-on", "2"});
    options.timeLimits.page = 1s;
    PagePreviews previews(options);
    previews.setDocument(scratch / "colours.pdf", sys::Secret());
    previews.want(pagesFromTo(1, 6), thumbnail);
    const auto first = takeCount(previews, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].page, 1);
    previews.want(pagesFromTo(10, 12), thumbnail);
    const auto rest = takeCount(previews, 4);
    std::vector<int> pages;
    for (const auto& finished : rest) {
        pages.push_back(finished.page);
    }
    // Page 2 was under way and finishes (here: runs out of time).
    EXPECT_EQ(pages, (std::vector<int>{2, 10, 11, 12}));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(previews.takeFinished().empty()) << "pages 3 to 6 were rendered all the same";
}

TEST(PagePreviews, AnotherDocumentStartsAfreshWithoutWaitingForAHangingPage) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "first.pdf", 4);
    // The same pages in other colours.
    std::vector<ColourPage> shifted;
    for (int page = 1; page <= 4; ++page) {
        shifted.push_back(solidPage(colourOfPage(page + 100)));
    }
    writeColourPdf(scratch / "second.pdf", shifted);
    // Page 3 hangs far longer than the test waits: only dropping it lets
    // the second document come.
    auto options = testOptions({"--hang-on", "3"});
    options.timeLimits.page = 600s;
    PagePreviews previews(options);
    previews.setDocument(scratch / "first.pdf", sys::Secret());
    previews.want(pagesFromTo(1, 4), thumbnail);
    ASSERT_EQ(takeCount(previews, 2).size(), 2u);
    std::this_thread::sleep_for(100ms);  // page 3 is under way
    previews.setDocument(scratch / "second.pdf", sys::Secret());
    previews.want(pagesFromTo(1, 2), thumbnail);
    const auto taken = takeCount(previews, 2, 30s);
    ASSERT_EQ(taken.size(), 2u);
    for (const auto& finished : taken) {
        ASSERT_NE(finished.pixels, nullptr);
        EXPECT_TRUE(near(centreOf(*finished.pixels), colourOfPage(finished.page + 100))) << finished.page;
    }
}

TEST(PagePreviews, MemoryStaysWithinItsBoundForFiveHundredPages) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "long.pdf", 500);
    auto options = testOptions();
    options.memoryLimit = 1024 * 1024;
    PagePreviews previews(options);
    previews.setDocument(scratch / "long.pdf", sys::Secret());
    // 500 pictures of 40 x 60 take 4.8 MB: five times the bound.
    previews.want(pagesFromTo(1, 500), thumbnail);
    // A slow frame loop: pictures pile up between takes.
    std::vector<FinishedPreview> taken;
    const auto giveUp = std::chrono::steady_clock::now() + 120s;
    while (taken.size() < 500 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(50ms);
        EXPECT_LE(previews.heldBytes(), options.memoryLimit);
        for (auto& finished : previews.takeFinished()) {
            taken.push_back(std::move(finished));
            taken.back().pixels.reset();  // uploaded to a texture, say
        }
    }
    ASSERT_EQ(taken.size(), 500u);
    EXPECT_LE(previews.peakHeldBytes(), options.memoryLimit);
    EXPECT_GT(previews.peakHeldBytes(), options.memoryLimit / 2);  // the bound, not a small range, held it

    // A frame loop that stops taking: rendering pauses at the bound.
    previews.want(pagesFromTo(100, 400), thumbnail);
    std::this_thread::sleep_for(2s);
    EXPECT_LE(previews.heldBytes(), options.memoryLimit);
    const auto rest = takeUntil(previews, [](const auto& got) { return got.size() >= 301; });
    EXPECT_EQ(rest.size(), 301u);
    expectPictures(byPage(rest), {100, 250, 400});
}

}  // namespace
