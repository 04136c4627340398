#include "gui/form/ChosenPathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). The letter é, stored as C3
// A9, counts once, where size() would give two.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(ElidedPath, APathThatFitsStaysWhole) {
    EXPECT_EQ(gui::elidedPath("", 30), "");
    EXPECT_EQ(gui::elidedPath("/home/ann/report.pdf", 30), "/home/ann/report.pdf");
    // The path has exactly 20 characters, so a text as long as the limit still fits.
    EXPECT_EQ(gui::elidedPath("/home/ann/report.pdf", 20), "/home/ann/report.pdf");
}

TEST(ElidedPath, TheMiddleGivesWayAndTheFileNameStays) {
    const std::string path = "/home/ann/Documents/2026/quarterly reports/report.pdf";
    const std::string shown = gui::elidedPath(path, 30);
    EXPECT_EQ(shown, "/home/ann/Document\u2026/report.pdf");
    EXPECT_EQ(characters(shown), 30u);
    EXPECT_EQ(gui::elidedPath("C:\\Users\\ann\\Documents\\Reports\\q1.pdf", 20), "C:\\Users\\ann\u2026\\q1.pdf");
    // Letters beyond ASCII count as one character each and are never cut.
    EXPECT_EQ(gui::elidedPath("/home/\u00e5se/\u00e9t\u00e9/\u00e9t\u00e9/r\u00e9sum\u00e9.pdf", 20),
              "/home/\u00e5s\u2026/r\u00e9sum\u00e9.pdf");
}

TEST(ElidedPath, AFileNameTooLongByItselfLosesItsMiddle) {
    const std::string shown = gui::elidedPath("/tmp/a very long file name of a report from last year.pdf", 20);
    EXPECT_EQ(shown, "/tmp/a ver\u2026 year.pdf");
    EXPECT_EQ(characters(shown), 20u);
}

TEST(PathOnLines, BreaksAfterSeparatorsAndInsideAPartOnlyWhenItIsTooLong) {
    EXPECT_EQ(gui::pathOnLines("/home/ann/report.pdf", 48), "/home/ann/report.pdf");
    EXPECT_EQ(gui::pathOnLines("/home/ann/Documents/report.pdf", 16), "/home/ann/\nDocuments/\nreport.pdf");
    EXPECT_EQ(gui::pathOnLines("C:\\Users\\ann\\q1.pdf", 10), "C:\\Users\\\nann\\q1.pdf");
    EXPECT_EQ(gui::pathOnLines("/tmp/abcdefghij.pdf", 8), "/tmp/\nabcdefgh\nij.pdf");
    EXPECT_EQ(gui::pathOnLines("/\u00e9t\u00e9/\u00e9t\u00e9.pdf", 5), "/\u00e9t\u00e9/\n\u00e9t\u00e9.p\ndf");
}

}  // namespace
