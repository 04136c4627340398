#include "system/SameFile.h"

#include "engine/tests/support/PdfTestSupport.h"
#include "system/Utf8Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class SameFile : public ::testing::Test {
protected:
    std::string at(const fs::path& path) const { return sys::utf8FromPath(path); }

    pdftest::ScratchDir scratch;
};

TEST_F(SameFile, OneFileByAnyPathIsTheSame) {
    pdftest::writeBytes(scratch / "a.pdf", "a");
    fs::create_directory(scratch / "sub");
    EXPECT_TRUE(sys::sameFile(at(scratch / "a.pdf"), at(scratch / "a.pdf")));
    EXPECT_TRUE(sys::sameFile(at(scratch / "a.pdf"), at(scratch / "sub" / ".." / "a.pdf")));
    EXPECT_TRUE(sys::sameFile(at(scratch / "a.pdf"), at(scratch / "." / "a.pdf")));
    std::error_code error;
    fs::create_hard_link(scratch / "a.pdf", scratch / "hard.pdf", error);
    if (!error) {
        EXPECT_TRUE(sys::sameFile(at(scratch / "a.pdf"), at(scratch / "hard.pdf")));
    }
    fs::create_symlink(scratch / "a.pdf", scratch / "link.pdf", error);
    if (!error) {  // Windows lets only some users make symbolic links
        EXPECT_TRUE(sys::sameFile(at(scratch / "link.pdf"), at(scratch / "a.pdf")));
    }
}

TEST_F(SameFile, TwoFilesOrAMissingOneAreNot) {
    pdftest::writeBytes(scratch / "a.pdf", "same bytes");
    pdftest::writeBytes(scratch / "b.pdf", "same bytes");
    pdftest::writeBytes(scratch / "\u00e9t\u00e9.pdf", "x");
    EXPECT_FALSE(sys::sameFile(at(scratch / "a.pdf"), at(scratch / "b.pdf")));
    EXPECT_FALSE(sys::sameFile(at(scratch / "a.pdf"), at(scratch / "missing.pdf")));
    EXPECT_FALSE(sys::sameFile(at(scratch / "missing.pdf"), at(scratch / "missing.pdf")));
    EXPECT_TRUE(sys::sameFile(at(scratch / "\u00e9t\u00e9.pdf"), at(scratch / "\u00e9t\u00e9.pdf")));
}

}  // namespace
