// The output file on Windows: replaced in one step with nothing left behind,
// refused with the reason when it is read-only or another program holds it,
// and every name in UTF-16 at the system, whatever its characters.

#include <gtest/gtest.h>

#include <windows.h>

#include <mimalloc.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/RemovalFailure.h"
#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "system/OutputFile.h"
#include "system/SystemErrorWindows.h"
#include "system/SystemFile.h"
#include "system/Utf8Path.h"
#include "tests/support/TestProcess.h"

using namespace pdftest;

namespace {

// hold_file_open_windows, built beside this test.
fs::path holderProgram() {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / L"hold_file_open_windows.exe";
}

// Another process that has `file` open, shared only for `sharing` ("read",
// "read-write", "read-write-delete"), until the object goes.
class HeldOpenFile {
public:
    HeldOpenFile(const fs::path& file, const std::string& sharing) : holder(startHolder(file, sharing)) {
        char said[16] = {};
        const std::size_t got = holder.output().read(said, sizeof said - 1);
        if (std::string(said, got).rfind("open", 0) != 0) {
            throw std::runtime_error("the holder could not open the file: " + std::string(said, got));
        }
    }
    ~HeldOpenFile() {
        holder.input() = sys::SystemFile();  // its input ends: it closes the file and ends
        holder.waitForExit(std::chrono::seconds(10));
    }

private:
    static test_process::Process startHolder(const fs::path& file, const std::string& sharing) {
        std::optional<test_process::Process> started =
            test_process::Process::start({.arguments = {sys::utf8FromPath(holderProgram()), sys::utf8FromPath(file),
                                                        sharing},
                                          .input = test_process::Stream::pipe(),
                                          .output = test_process::Stream::pipe()});
        if (!started) {
            throw std::runtime_error("cannot start the holder");
        }
        return std::move(*started);
    }

    test_process::Process holder;
};

std::optional<sys::OutputWriteError> outputErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const sys::OutputWriteError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(OutputFileWindows, ExistingOutputIsReplacedWithNothingLeftBehind) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeNumberedPdf(input, 6);
    writeBytes(output, "an older, longer file that the new one replaces completely");
    ::SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_HIDDEN);

    engine::removePages(sys::utf8FromPath(input), sys::utf8FromPath(output), 2, 4);

    EXPECT_EQ(pageNumbers(output), (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"}));
    // The replaced file's own attribute stays.
    EXPECT_NE(::GetFileAttributesW(output.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(OutputFileWindows, OutputSameAsInputIsReplacedOnceTheInputIsClosed) {
    ScratchDir dir;
    const fs::path file = dir / "doc.pdf";
    writeNumberedPdf(file, 12, {.padding = 2000});

    engine::removePages(sys::utf8FromPath(file), sys::utf8FromPath(file), 3, 10);

    EXPECT_EQ(pageNumbers(file), (std::vector<int>{1, 2, 11, 12}));
    EXPECT_EQ(dir.entries(), std::set<std::string>{"doc.pdf"});
}

TEST(OutputFileWindows, ReadOnlyOutputIsRefusedBeforeReadingAndLeftAsItWas) {
    ScratchDir dir;
    const fs::path output = dir / "out.pdf";
    writeBytes(output, "read-only output");
    ASSERT_TRUE(::SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_READONLY));

    // The input does not exist: the output is checked first.
    const auto error = outputErrorOf([&] { engine::removePages(sys::utf8FromPath(dir / "absent.pdf"), sys::utf8FromPath(output), 1, 1); });
    ::SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem(), sys::OutputWriteError::Problem::fileNotWritable);
    EXPECT_EQ(error->error(), std::errc::permission_denied);
    EXPECT_EQ(readBytes(output), "read-only output");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"out.pdf"});
}

// A PDF viewer has the output open: the removal says so before it reads, and
// changes nothing.
TEST(OutputFileWindows, OutputHeldOpenByAnotherProgramIsRefusedAsInUse) {
    for (const std::string sharing : {"read", "read-write"}) {
        SCOPED_TRACE("shared for " + sharing);
        ScratchDir dir;
        const fs::path input = dir / "in.pdf";
        const fs::path output = dir / "out.pdf";
        writeNumberedPdf(input, 4);
        writeBytes(output, "shown in a viewer");
        const std::string inputBytes = readBytes(input);
        std::optional<sys::OutputWriteError> error;
        {
            const HeldOpenFile viewer(output, sharing);
            error = outputErrorOf([&] { engine::removePages(sys::utf8FromPath(input), sys::utf8FromPath(output), 1, 1); });
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->problem(), sys::OutputWriteError::Problem::fileInUse);
        EXPECT_EQ(readBytes(output), "shown in a viewer");
        EXPECT_EQ(readBytes(input), inputBytes);
        EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.pdf", "out.pdf"}));
        const engine::RemovalFailure failure = engine::describeFailure(std::make_exception_ptr(*error), sys::utf8FromPath(input));
        EXPECT_EQ(failure.kind, engine::RemovalFailure::Kind::outputUnwritable);
        EXPECT_EQ(failure.outputProblem, sys::OutputWriteError::Problem::fileInUse);
    }
}

// The replacement itself, when another program opened the target after the
// check: refused as in use, the replacement left where it is.
TEST(OutputFileWindows, ReplacingAFileHeldOpenFailsAsInUse) {
    ScratchDir dir;
    const fs::path replacement = dir / "new.tmp";
    const fs::path target = dir / "out.pdf";
    writeBytes(replacement, "new");
    writeBytes(target, "old");
    std::error_code error;
    {
        const HeldOpenFile viewer(target, "read-write");
        try {
            sys::replaceFile(replacement, target);
        } catch (const std::system_error& failure) {
            error = failure.code();
        }
    }
    EXPECT_EQ(error, std::errc::device_or_resource_busy);
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(readBytes(replacement), "new");
}

// Names in UTF-8 inside the program, UTF-16 at the system: letters of other
// scripts, and a character beyond the Basic Multilingual Plane (a surrogate
// pair in UTF-16), in the file names and in a folder's.
TEST(OutputFileWindows, NamesOfEveryScriptAreReadAndWritten) {
    ScratchDir dir;
    const std::string folder = "Ausgabe \u00e9\u00e8 \u4e2d\u6587";
    const std::string inputName = "\u041e\u0442\u0447\u0451\u0442.pdf";               // Отчёт.pdf
    const std::string outputName = folder + "/caf\u00e9 \xf0\x9f\x93\x84.pdf";  // café 📄.pdf
    fs::create_directory(dir / folder);
    writeNumberedPdf(dir / inputName, 5);

    const engine::RemovalReport report =
        engine::removePagesWithReport(sys::utf8FromPath(dir / inputName),
                                      sys::utf8FromPath(dir.path()) + "/" + outputName,
                                      engine::PageSelection::pageRange(4, 5));

    EXPECT_EQ(report.pagesRemoved, 2);
    EXPECT_EQ(pageNumbers(dir / outputName), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ScratchDir::entriesOf(dir / folder), std::set<std::string>{"caf\u00e9 \xf0\x9f\x93\x84.pdf"});
    // The system holds the very characters, not a code page's guess at them.
    EXPECT_NE(::GetFileAttributesW((dir.path() / L"Ausgabe \u00e9\u00e8 \u4e2d\u6587" / L"caf\u00e9 \U0001F4C4.pdf").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// As on POSIX systems, a folder opens, and reading it fails: "is a folder".
TEST(OutputFileWindows, InputThatIsAFolderIsSaidToBeOne) {
    ScratchDir dir;
    fs::create_directory(dir / "folder.pdf");
    sys::SystemFile folder = sys::SystemFile::openForReading(dir / "folder.pdf");
    char byte = 0;
    try {
        folder.readAt(&byte, 1, 0);
        FAIL() << "a folder read as a file";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
    }
    const engine::RemovalFailure failure = engine::describeFailure(
        std::make_exception_ptr(std::runtime_error("read failed")), sys::utf8FromPath(dir / "folder.pdf"));
    EXPECT_EQ(failure.kind, engine::RemovalFailure::Kind::inputIsFolder);
}

TEST(SystemErrorWindows, CodesOfTheSystemBecomeErrnoValues) {
    const std::pair<DWORD, std::errc> cases[] = {
        {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_ACCESS_DENIED, std::errc::permission_denied},
        {ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
        {ERROR_LOCK_VIOLATION, std::errc::device_or_resource_busy},
        {ERROR_FILE_EXISTS, std::errc::file_exists},
        {ERROR_DISK_FULL, std::errc::no_space_on_device},
        {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
        {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
        {ERROR_CRC, std::errc::io_error},
    };
    for (const auto& [windows, expected] : cases) {
        const std::error_code code = sys::errorCodeFromWindows(windows);
        EXPECT_EQ(code, expected) << "Windows error " << windows;
        EXPECT_EQ(&code.category(), &std::generic_category());
    }
}

// The engine's allocator: operator new takes its memory from mimalloc, as
// AllocatorWindows.cpp arranges for every program that links the engine.
TEST(AllocatorWindows, OperatorNewAllocatesFromMimalloc) {
    const auto allocated = std::make_unique<std::string>(1000, 'x');
    EXPECT_TRUE(mi_is_in_heap_region(allocated.get()));
    EXPECT_TRUE(mi_is_in_heap_region(allocated->data()));
}

}  // namespace
