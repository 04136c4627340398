// Font discovery: the search of one directory tree, the search over the
// system font directories, and the discovery of all faces on this machine.
#include "text/FontCache.h"
#include "text/FontSearch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Vantor::Font;
using Vantor::internal::FontCache;

// A scratch directory tree, removed again after the test.
class TemporaryTree {
public:
    // The process id and the running test's name go into the path, so tests running at the same
    // time in different processes don't share a tree. It must be built inside a test body, because
    // current_test_info() is null outside a running test.
    TemporaryTree() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("vantor-font-search-" + std::to_string(getpid()) + "-" + test->name());
        // Clears what an earlier process with the same id may have left behind, so each tree
        // starts empty.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~TemporaryTree() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;

    // Creates the missing parent directories first, because an ofstream doesn't make them. The
    // stream is a temporary, so the file is written and closed before the path is returned.
    fs::path file(const fs::path& relative) const {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "not really a font";
        return path;
    }
    fs::path directory(const fs::path& relative) const {
        fs::create_directories(root / relative);
        return root / relative;
    }

    fs::path root;
};

// The expected paths are root joined with the relative name, so the result must keep the root as
// it was passed in, neither made relative nor resolved.
TEST(FindTTFInDirectory, FindsFilesAtAnyDepthAndReturnsThePathAsWalked) {
    TemporaryTree tree;
    const fs::path shallow = tree.file("Top.ttf");
    const fs::path deep = tree.file("a/b/c/d/e/Deep.ttf");
    EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, "Top.ttf"), shallow);
    EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, "Deep.ttf"), deep);
}

// Each wrong name rules out one loose comparison: other case, a missing extension ("arial"), a
// match on the end of the name ("rial.ttf") and trimming of a trailing space.
TEST(FindTTFInDirectory, ComparesNamesExactlyAndCaseSensitively) {
    TemporaryTree tree;
    tree.file("fonts/arial.ttf");
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"arial.ttf", true}, {"Arial.ttf", false}, {"ARIAL.TTF", false}, {"arial", false}, {"rial.ttf", false},
        {"arial.ttf ", false},
    };
    for (const auto& [name, found] : cases) {
        SCOPED_TRACE(name);
        const fs::path result = FontCache::findTTFInDirectory(tree.root, name);
        if (found) {
            EXPECT_EQ(result, tree.root / "fonts" / "arial.ttf");
        } else {
            EXPECT_EQ(result, fs::path("nonexistent"));
        }
    }
}

TEST(FindTTFInDirectory, ADirectoryNamedLikeAFontCountsAsAMatch) {
    TemporaryTree tree;
    // The search goes by the entry's name and doesn't check its type, so a caller that needs a
    // real file has to check that itself.
    const fs::path directory = tree.directory("x/Arial.ttf");
    EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, "Arial.ttf"), directory);
}

TEST(FindTTFInDirectory, NothingFoundGivesTheRelativeSentinel) {
    TemporaryTree tree;
    tree.file("a/other.ttf");
    EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, "missing.ttf"), fs::path("nonexistent"));
}

// The process may keep only a few files open at once: the recursive walk,
// which holds one open directory per level, then fails part-way down a deep
// chain of directories (this works for root too, unlike an unreadable
// directory).
class FewOpenFiles {
public:
    // With descriptors 0 to 4 in use, dup returns 5, and a spare of 3 sets the limit to 8: numbers
    // 5, 6 and 7 can still be opened, a fourth open fails.
    explicit FewOpenFiles(int spare) {
        getrlimit(RLIMIT_NOFILE, &saved);
        // New files take the lowest free numbers, so a limit just above the
        // lowest free one leaves at most `spare` of them.
        const int lowestFree = dup(STDIN_FILENO);
        ::close(lowestFree);
        // Copies both limits and lowers just the soft one. The hard limit stays as it was, so the
        // destructor can raise the soft limit again without privileges.
        rlimit limited = saved;
        limited.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
        setrlimit(RLIMIT_NOFILE, &limited);
    }
    ~FewOpenFiles() { setrlimit(RLIMIT_NOFILE, &saved); }
    FewOpenFiles(const FewOpenFiles&) = delete;
    FewOpenFiles& operator=(const FewOpenFiles&) = delete;

private:
    rlimit saved{};
};

// With three spare descriptors the walk can hold the root, "chain" and one "d" open and fails at
// the next level, far above Deep.ttf. The search must then still look through the entries directly
// in the root.
TEST(FindTTFInDirectory, AWalkThatFailsFallsBackToTheTopLevel) {
    TemporaryTree tree;
    fs::path chain = "chain";
    for (int level = 0; level < 200; ++level) {
        chain /= "d";
    }
    tree.file(chain / "Deep.ttf");
    // The walk must meet the failing chain before the top-level file, or the
    // fallback would never be needed; entries come in the file system's
    // order, so pick a file name that is listed after the chain.
    fs::path top;
    // Tries Top0.ttf, Top1.ttf and so on until the chain is the first entry listed. A rejected
    // candidate is removed, so the root holds just the chain and one file when the order is
    // tested.
    for (int attempt = 0; attempt < 100 && top.empty(); ++attempt) {
        const fs::path candidate = tree.file("Top" + std::to_string(attempt) + ".ttf");
        if (fs::directory_iterator(tree.root)->path().filename() == "chain") {
            top = candidate;
        } else {
            fs::remove(candidate);
        }
    }
    ASSERT_FALSE(top.empty()) << "this file system lists every file before the chain";
    const std::string topName = top.filename().string();
    {
        // Without the fallback the walk's error would leave the search.
        std::error_code error;
        // Lives until the end of this block, so the last search of the test runs with the old
        // limit again.
        FewOpenFiles limit(3);
        EXPECT_THROW(
            {
                for (auto entry = fs::recursive_directory_iterator(tree.root);
                     entry != fs::recursive_directory_iterator(); ++entry) {
                }
            },
            fs::filesystem_error);
        // The failed walk has released its directories by now, so the fallback has a descriptor
        // left to list the root.
        EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, topName), top);
        // The fallback doesn't descend, so a file deep in the chain is reported as not found, not
        // as an error.
        EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, "Deep.ttf"), fs::path("nonexistent"));
    }
    // The same search succeeds with the limit lifted, which shows that the open-file limit caused
    // the miss above.
    EXPECT_EQ(FontCache::findTTFInDirectory(tree.root, "Deep.ttf"), tree.root / chain / "Deep.ttf");
}

// The fallback can't list the directory either, so the exception reaches the caller, unlike a
// missing file, which gives the sentinel.
TEST(FindTTFInDirectory, AMissingDirectoryIsAnErrorOfTheTopLevelListing) {
    EXPECT_THROW(FontCache::findTTFInDirectory("/nonexistent-vantor-directory", "Arial.ttf"), fs::filesystem_error);
}

TEST(FindTTFFile, FindsTheLiberationFilesBelowTheLinuxFontDirectory) {
    const fs::path result = FontCache::findTTFFile("LiberationSans-Regular.ttf");
    EXPECT_EQ(result.filename(), "LiberationSans-Regular.ttf");
    // rfind with position 0 can match just at the start, so this is a prefix check.
    EXPECT_EQ(result.string().rfind("/usr/share/fonts/", 0), 0u) << result;
    // This search has a sentinel of its own, different from the "nonexistent" of the search in one
    // directory.
    EXPECT_EQ(FontCache::findTTFFile("NoSuchFont-Regular.ttf"), fs::path("DOES_NOT_EXIST"));
}

// Both sentinels are relative paths and so resolve against the working directory. With files of
// those names there, a search that merely asked whether its result exists would take "nonexistent"
// for a font.
TEST(FindTTFFile, ASentinelNamedFileInTheWorkingDirectoryIsNotAFont) {
    TemporaryTree tree;
    tree.file("nonexistent");
    tree.file("DOES_NOT_EXIST");
    const fs::path saved = fs::current_path();
    fs::current_path(tree.root);
    const fs::path result = FontCache::findTTFFile("NoSuchFont-Regular.ttf");
    // Goes back before the tree is destroyed, so the process isn't left in a deleted directory.
    fs::current_path(saved);
    EXPECT_EQ(result, fs::path("DOES_NOT_EXIST"));
}

TEST(FontTables, SearchDirectoriesAndCandidateNamesAreFixed) {
    const std::vector<fs::path> directories{"C:/Windows/Fonts", "/System/Library/Fonts", "/Library/Fonts",
                                            "/usr/share/fonts", "/usr/local/share/fonts"};
    EXPECT_EQ(Vantor::internal::TTFSearchDirectories, directories);
    // Three families with four styles each. The built-in font has no file and so no entry.
    EXPECT_EQ(Vantor::internal::TTFFilenames.size(), 12u);
    EXPECT_EQ(Vantor::internal::TTFFilenames.count(Font::default_font), 0u);
    // Names are compared case-sensitively, so "Arial.ttf" and "arial.ttf" both have to be listed.
    EXPECT_EQ(Vantor::internal::TTFFilenames.at(Font::arial),
              (std::vector<std::string>{"Arial.ttf", "arial.ttf", "LiberationSans.ttf", "LiberationSans-Regular.ttf",
                                        "DejaVuSans.ttf"}));
    EXPECT_EQ(Vantor::internal::TTFFilenames.at(Font::courier_italic),
              (std::vector<std::string>{"Courier_New_Italic.ttf", "couri.ttf", "LiberationMono-Italic.ttf",
                                        "DejaVuSansMono-Oblique.ttf"}));
}

// Needs the Liberation fonts installed, and no file that would be chosen before them, such as an
// Arial.ttf in a searched directory.
TEST(Initialize, EveryFaceResolvesToItsLiberationFileOnThisMachine) {
    FontCache cache;
    cache.initialize();
    const std::pair<Font, const char*> expected[] = {
        {Font::arial, "LiberationSans-Regular.ttf"},
        {Font::arial_bold, "LiberationSans-Bold.ttf"},
        {Font::arial_italic, "LiberationSans-Italic.ttf"},
        {Font::arial_bold_italic, "LiberationSans-BoldItalic.ttf"},
        {Font::courier, "LiberationMono-Regular.ttf"},
        {Font::courier_bold, "LiberationMono-Bold.ttf"},
        {Font::courier_italic, "LiberationMono-Italic.ttf"},
        {Font::courier_bold_italic, "LiberationMono-BoldItalic.ttf"},
        {Font::times, "LiberationSerif-Regular.ttf"},
        {Font::times_bold, "LiberationSerif-Bold.ttf"},
        {Font::times_italic, "LiberationSerif-Italic.ttf"},
        {Font::times_bold_italic, "LiberationSerif-BoldItalic.ttf"},
    };
    for (const auto& [face, file] : expected) {
        SCOPED_TRACE(file);
        EXPECT_EQ(cache.fontPath(face).filename(), file);
        // The name alone isn't enough, since the search also accepts a directory with a font's
        // name.
        EXPECT_TRUE(fs::is_regular_file(cache.fontPath(face)));
    }
    // A face without candidate names has no path, so asking for one throws instead of giving a
    // sentinel.
    EXPECT_THROW(cache.fontPath(Font::default_font), std::out_of_range);
}

}  // namespace
