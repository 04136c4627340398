/*
 * Pins the text of the removal line and how it is laid out in a given height. removalLineText
 * joins the parts that are not empty with line breaks, and layoutRemovalLine splits such a text
 * into lines and picks the largest letter size at which they fit.
 */
#include "gui/form/RemovalLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RemovalLineText, JoinsThePartsThatAreThereOneToALine) {
    EXPECT_EQ(gui::removalLineText({}), "");
    EXPECT_EQ(gui::removalLineText({"", ""}), "");
    EXPECT_EQ(gui::removalLineText({"Removes pages 5\u20138 of 20", ""}), "Removes pages 5\u20138 of 20");
    EXPECT_EQ(gui::removalLineText({"", "First page is empty; using 5"}), "First page is empty; using 5");
    EXPECT_EQ(gui::removalLineText({"A", "", "B", "C"}), "A\nB\nC");
}

TEST(RemovalLineLayout, KeepsTheLargeSizeWhileTheLineFitsAndShrinksToFit) {
    const gui::RemovalLineLayout one = gui::layoutRemovalLine("Removes pages 5\u20138 of 20", 60);
    EXPECT_EQ(one.fontSize, 20u);
    EXPECT_EQ(one.lines, std::vector<std::string>{"Removes pages 5\u20138 of 20"});

    // Three lines at 20 pixels take 72: one size smaller, 18 pixels apart.
    const std::string withNote = "Removes pages 1\u20138 of 20\nFirst page: \"1-3\" is not a page number; using 1";
    const gui::RemovalLineLayout three = gui::layoutRemovalLine(withNote, 56);
    EXPECT_EQ(three.fontSize, 16u);
    // The text has one line break but gives three lines, because the long note is itself broken.
    // At 18 pixels each they take 54 of the 56.
    EXPECT_EQ(three.lines.size(), 3u);
    EXPECT_LE(static_cast<int>(three.lines.size()) * three.lineHeight, 56);
    EXPECT_EQ(three.lines.front(), "Removes pages 1\u20138 of 20");

    // Whatever the length, every size is tried and the smallest is kept.
    const gui::RemovalLineLayout many = gui::layoutRemovalLine("a\nb\nc\nd\ne\nf\ng", 56);
    // Seven lines in 56 pixels would leave 8 for each, too few even for the smallest letters; no
    // line is dropped for that.
    EXPECT_EQ(many.fontSize, 12u);
    EXPECT_EQ(many.lines.size(), 7u);
    // More room, larger letters.
    EXPECT_EQ(gui::layoutRemovalLine(withNote, 120).fontSize, 20u);
}

}  // namespace
