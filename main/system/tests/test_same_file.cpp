/*
 * Checks that sys::sameFile goes by the file a path leads to, not by the path's spelling or the
 * file's contents. Each test makes small files in a scratch directory and compares pairs of paths
 * to them.
 */
#include "system/SameFile.h"

#include "engine/tests/support/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class SameFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so both tests can use the name a.pdf with
    // contents of their own.
    pdftest::ScratchDir scratch;
};

TEST_F(SameFile, OneFileByAnyPathIsTheSame) {
    pdftest::writeBytes(scratch / "a.pdf", "a");
    // The directory must exist for the path through "sub" and ".." to resolve on POSIX systems.
    fs::create_directory(scratch / "sub");
    EXPECT_TRUE(sys::sameFile(scratch / "a.pdf", scratch / "a.pdf"));
    EXPECT_TRUE(sys::sameFile(scratch / "a.pdf", scratch / "sub" / ".." / "a.pdf"));
    EXPECT_TRUE(sys::sameFile(scratch / "a.pdf", scratch / "." / "a.pdf"));
    // With an error code the link calls report failure instead of throwing, so where links cannot
    // be made that check is skipped and the test goes on.
    std::error_code error;
    fs::create_hard_link(scratch / "a.pdf", scratch / "hard.pdf", error);
    if (!error) {
        EXPECT_TRUE(sys::sameFile(scratch / "a.pdf", scratch / "hard.pdf"));
    }
    fs::create_symlink(scratch / "a.pdf", scratch / "link.pdf", error);
    if (!error) {  // Windows lets only some users make symbolic links
        EXPECT_TRUE(sys::sameFile(scratch / "link.pdf", scratch / "a.pdf"));
    }
}

TEST_F(SameFile, TwoFilesOrAMissingOneAreNot) {
    // Equal contents on purpose: a comparison by bytes would wrongly take these two for one file.
    pdftest::writeBytes(scratch / "a.pdf", "same bytes");
    pdftest::writeBytes(scratch / "b.pdf", "same bytes");
    pdftest::writeBytes(scratch / "\u00e9t\u00e9.pdf", "x");
    EXPECT_FALSE(sys::sameFile(scratch / "a.pdf", scratch / "b.pdf"));
    EXPECT_FALSE(sys::sameFile(scratch / "a.pdf", scratch / "missing.pdf"));
    // Even a path compared with itself is not the same file when nothing exists there.
    EXPECT_FALSE(sys::sameFile(scratch / "missing.pdf", scratch / "missing.pdf"));
    EXPECT_TRUE(sys::sameFile(scratch / "\u00e9t\u00e9.pdf", scratch / "\u00e9t\u00e9.pdf"));
}

}  // namespace
