// sameFile tells one file under any of its names from another file with the
// same bytes, and from a file that is not there.

#include "engine/tests/support/PdfTestSupport.h"
#include "system/SameFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SameFileCase {
    std::string name;
    fs::path one;
    fs::path other;
    bool same;
};

TEST(SameFile, ComparesFilesNotNames) {
    pdftest::ScratchDir scratch;
    pdftest::writeBytes(scratch / "a.pdf", "the same bytes");
    pdftest::writeBytes(scratch / "copy.pdf", "the same bytes");
    fs::create_directory(scratch / "folder");
    fs::create_hard_link(scratch / "a.pdf", scratch / "folder" / "hard.pdf");
    std::vector<SameFileCase> cases = {
        {"one path", scratch / "a.pdf", scratch / "a.pdf", true},
        {"through a folder and back", scratch / "a.pdf", scratch / "folder" / ".." / "a.pdf", true},
        {"a hard link", scratch / "a.pdf", scratch / "folder" / "hard.pdf", true},
        {"a copy", scratch / "a.pdf", scratch / "copy.pdf", false},
        {"a missing file", scratch / "a.pdf", scratch / "missing.pdf", false},
        {"two missing files of one name", scratch / "missing.pdf", scratch / "missing.pdf", false},
        {"a folder and a file in it", scratch / "folder", scratch / "folder" / "hard.pdf", false},
    };
#ifndef _WIN32
    // MinGW's standard library makes no symbolic links.
    fs::create_symlink(scratch / "a.pdf", scratch / "link.pdf");
    fs::create_symlink("link.pdf", scratch / "link-to-link.pdf");
    fs::create_symlink(scratch / "missing.pdf", scratch / "dangling.pdf");
    cases.push_back({"a symbolic link", scratch / "link.pdf", scratch / "a.pdf", true});
    cases.push_back({"a link to a link", scratch / "a.pdf", scratch / "link-to-link.pdf", true});
    cases.push_back({"a dangling link", scratch / "dangling.pdf", scratch / "missing.pdf", false});
#endif
    // A relative path, from the working folder.
    const fs::path workingFolder = fs::current_path();
    fs::current_path(scratch.path());
    cases.push_back({"./ and a relative path", fs::path(".") / "a.pdf", "a.pdf", true});
    cases.push_back({"a relative path and the absolute one", "a.pdf", scratch / "a.pdf", true});
    for (const SameFileCase& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(sys::sameFile(example.one, example.other), example.same);
        EXPECT_EQ(sys::sameFile(example.other, example.one), example.same);
    }
    fs::current_path(workingFolder);
}

}  // namespace
