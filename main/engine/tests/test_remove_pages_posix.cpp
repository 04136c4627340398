// removePages on POSIX systems: the output's permissions and symbolic links,
// and failures made with permissions, limits and mounts (in a child process
// where they must not reach the test itself).

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/ProcessTestSupport.h"

using namespace pdftest;

namespace {

TEST(RemovePages, ExistingOutputIsReplacedAndKeepsItsPermissions) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeNumberedPdf(input, 5);
    // The old content is no PDF, so the page check below can pass only if the file was really
    // replaced.
    writeBytes(output, "an older file, longer than nothing");
    // Mode 0640 differs from the 0644 a new file gets under a umask of 022. An output that merely
    // took the default mode would therefore fail the last check.
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    engine::removePages(input.string(), output.string(), 2, 3);

    // The range includes both ends: of pages 1 to 5, removing 2 to 3 leaves 1, 4 and 5.
    EXPECT_EQ(pageNumbers(output), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(fs::status(output).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(RemovePages, NewOutputGetsTheUsualPermissions) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeNumberedPdf(input, 3);
    // The umask belongs to the whole process, so it is fixed for this one call and then put back
    // for the other tests. With 022, the usual creation mode 0666 becomes 0644, whatever the umask
    // of the shell that runs the tests.
    const mode_t mask = ::umask(022);
    engine::removePages(input.string(), output.string(), 2, 2);
    ::umask(mask);
    EXPECT_EQ(fs::status(output).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
}

TEST(RemovePages, OutputThroughASymbolicLinkReplacesItsTarget) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    writeNumberedPdf(input, 4);
    writeBytes(dir / "target.pdf", "old");
    // The link's target is relative, and so resolves against the folder of the link, not the
    // working directory.
    fs::create_symlink("target.pdf", dir / "link.pdf");

    engine::removePages(input.string(), (dir / "link.pdf").string(), 1, 1);

    // is_symlink looks at the link itself. Renaming a finished file onto the link's path would
    // turn it into a regular file and leave the old bytes in target.pdf; this check and the next
    // catch that.
    EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
    EXPECT_EQ(pageNumbers(dir / "target.pdf"), (std::vector<int>{2, 3, 4}));
}

// Drops root's privileges in a child, so that file permissions apply to it.
void becomeUnprivilegedIfRoot() {
    if (::geteuid() == 0) {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group. For root, setuid also replaces the saved user ID, so there is no way back,
        // which is why this runs only in a child.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            throw std::runtime_error("cannot drop privileges");
        }
    }
}

TEST(RemovePages, OutputInReadOnlyFolderFailsAndLeavesTheExistingOutput) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path folder = dir / "readonly";
    const fs::path output = folder / "out.pdf";
    writeNumberedPdf(input, 6);
    fs::create_directory(folder);
    writeBytes(output, "existing output");
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);  // reachable by the child
    fs::permissions(input, fs::perms::all, fs::perm_options::add);
    // Without an option, permissions() replaces the mode, here with 0555. Nobody may create,
    // rename or delete an entry in the folder, but the child can still list it and reach out.pdf.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const Outcome outcome =
        runInChild(becomeUnprivilegedIfRoot, [&] { engine::removePages(input.string(), output.string(), 2, 3); });

    // Write permission returns before the checks, so that a test not run as root can delete the
    // folder's content again.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(outcome.exceptionType, "OutputWriteError") << outcome.message;
    EXPECT_NE(outcome.message.find(output.string()), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("not writable"), std::string::npos) << outcome.message;
    // A temporary file left beside the output would show up here as a second entry.
    EXPECT_EQ(ScratchDir::entriesOf(folder), std::set<std::string>{"out.pdf"});
    EXPECT_EQ(readBytes(output), "existing output");
}

TEST(RemovePages, ReadOnlyOutputFileIsLeftAsItWas) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeNumberedPdf(input, 4);
    writeBytes(output, "read-only output");
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);  // writable for the child
    fs::permissions(input, fs::perms::all, fs::perm_options::add);
    // Mode 0444 on the file alone, in a folder that stays writable. Renaming a new file over the
    // output needs only the folder's permission and would succeed, so this case requires the
    // output's own mode to be respected.
    fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const Outcome outcome =
        runInChild(becomeUnprivilegedIfRoot, [&] { engine::removePages(input.string(), output.string(), 1, 1); });

    EXPECT_EQ(outcome.exceptionType, "OutputWriteError") << outcome.message;
    EXPECT_NE(outcome.message.find(std::strerror(EACCES)), std::string::npos) << outcome.message;
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"}));
    EXPECT_EQ(readBytes(output), "read-only output");
}

// A file size limit makes every write past it fail, as a full disk does.
TEST(RemovePages, FileSizeLimitFailsAndLeavesNothingBehind) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeNumberedPdf(input, 40, {.padding = 4000});
    writeBytes(output, "existing output");
    const std::string inputBytes = readBytes(input);

    const Outcome outcome = runInChild(
        [] {
            // By default SIGXFSZ kills the process at the first write past the limit. Ignored, it
            // lets that write fail with EFBIG, the error whose text is expected in the message.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are both 65536 bytes. The limit holds for every file the process
            // writes, so the parent has already written the input and sets no limit on itself.
            const rlimit limit{64 * 1024, 64 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                throw std::runtime_error("setrlimit failed");
            }
        },
        [&] { engine::removePages(input.string(), output.string(), 1, 2); });

    EXPECT_EQ(outcome.exceptionType, "OutputWriteError") << outcome.message;
    EXPECT_NE(outcome.message.find(output.string()), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(std::strerror(EFBIG)), std::string::npos) << outcome.message;
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"}));
    EXPECT_EQ(readBytes(output), "existing output");
    EXPECT_EQ(readBytes(input), inputBytes);
}

// A real full disk: a small tmpfs. Needs the right to mount; skipped without it.
TEST(RemovePages, FullDiskFailsAndLeavesNothingBehind) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path disk = dir / "disk";
    const fs::path output = disk / "out.pdf";
    writeNumberedPdf(input, 60, {.padding = 4000});
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128k") != 0) {
        // The skip returns from the test before the guard below exists, so a mount that failed is
        // never unmounted.
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    // Unmounted however the test ends; the removal runs in a child, so that
    // even a crash of it leaves no mount behind.
    struct Unmount {
        fs::path path;
        // The guard is declared after the scratch folder and so destroyed before it: the tmpfs is
        // gone by the time the folder's own cleanup runs.
        ~Unmount() { ::umount(path.c_str()); }
    } unmountAtEnd{disk};
    // Written only after the mount, so that it lies on the small disk; a file put there earlier
    // would be hidden beneath it.
    writeBytes(output, "existing output");

    const Outcome outcome = runInChild([] {}, [&] { engine::removePages(input.string(), output.string(), 1, 2); });

    const std::set<std::string> left = ScratchDir::entriesOf(disk);
    const std::string existing = readBytes(output);
    EXPECT_EQ(outcome.exceptionType, "OutputWriteError") << outcome.message;
    EXPECT_NE(outcome.message.find(output.string()), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(std::strerror(ENOSPC)), std::string::npos) << outcome.message;
    EXPECT_EQ(left, std::set<std::string>{"out.pdf"});
    EXPECT_EQ(existing, "existing output");
}

// The output is written on threads of its own; where the process may start no
// thread (a limit on its processes), it is written on the caller's instead.
TEST(RemovePages, WithoutThreadsTheWholeOutputIsStillWritten) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    // Over the writer's 1 MiB chunk, so that a chunk is handed over.
    writeNumberedPdf(input, 40, {.padding = 100000});
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);  // writable for the child
    fs::permissions(input, fs::perms::all, fs::perm_options::add);

    const Outcome outcome = runInChild(
        [] {
            // Privileges go first, because Linux does not hold root to RLIMIT_NPROC and threads
            // would still start.
            becomeUnprivilegedIfRoot();
            // The limit counts all processes and threads of the user. The child itself already
            // makes one, so starting another thread fails.
            const rlimit oneProcess{1, 1};
            if (::setrlimit(RLIMIT_NPROC, &oneProcess) != 0) {
                throw std::runtime_error("setrlimit failed");
            }
        },
        [&] { engine::removePages(input.string(), output.string(), 2, 3); });

    // Fatal, since the checks below need a finished output to read.
    ASSERT_FALSE(outcome.threw()) << outcome.exceptionType << ": " << outcome.message;
    // Confirms that the output really passed 1048576 bytes; a smaller one would not have tested
    // the handing over of a chunk.
    EXPECT_GT(fs::file_size(output), size_t{1} << 20);
    EXPECT_EQ(pageNumbers(output), withoutPages(40, 2, 3));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"}));
}

}  // namespace
