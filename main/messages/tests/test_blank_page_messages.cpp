/*
 * Checks the wording for a failed search for blank pages, one sentence per failure listed here,
 * and for pages that could not be measured. The failures share their opening words and differ in
 * the reason after the colon.
 */
#include "messages/BlankPageMessages.h"

#include <gtest/gtest.h>

namespace {

using blankpages::BlankPagesFailure;

TEST(BlankPageMessages, SayWhyTheSearchFailedAndWhichPagesWereKept) {
    EXPECT_EQ(messages::blankPagesErrorMessage(BlankPagesFailure::workerUnavailable, "a.pdf"),
              "The blank pages of \"a.pdf\" cannot be found: the render worker cannot be started.");
    EXPECT_EQ(messages::blankPagesErrorMessage(BlankPagesFailure::documentDoesNotOpen, "b.pdf"),
              "The blank pages of \"b.pdf\" cannot be found: the document does not open for rendering.");
    EXPECT_EQ(messages::blankPagesErrorMessage(BlankPagesFailure::needsPassword, "c.pdf"),
              "The blank pages of \"c.pdf\" cannot be found: the document needs its password for rendering.");
    EXPECT_EQ(messages::blankPagesErrorMessage(BlankPagesFailure::cannotRender, "d.pdf"),
              "The blank pages of \"d.pdf\" cannot be found: the document cannot be rendered.");
    // With one page both the noun and the later verb are singular ("page", "was"); the case of 3
    // pages checks that both change together.
    EXPECT_EQ(messages::unmeasuredPagesWarning(1, "a.pdf"),
              "1 page of \"a.pdf\" could not be rendered to tell whether blank, and was taken as not blank.");
    EXPECT_EQ(messages::unmeasuredPagesWarning(3, "a.pdf"),
              "3 pages of \"a.pdf\" could not be rendered to tell whether blank, and were taken as not blank.");
}

}  // namespace
