// page-removal --remove LIST --output-dir DIR IN1.pdf IN2.pdf ...: the real
// binary on real files. Each file is done or fails on its own, failures are
// named, the exit status and the closing line sum the run up, the inputs stay
// as they were and no result lands over an input or over another result. On
// a terminal, a progress line tells which file is being worked on and leaves
// no trace among the messages.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/TestProcess.h"
#include "tests/support/ToolProcess.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    std::optional<int> exitStatus;
    std::string output;
    std::string errors;
};

ToolRun runTool(const std::vector<std::string>& arguments, const std::string& standardInput = "") {
    pdftest::ScratchDir logs;
    pdftest::writeBytes(logs / "stdin", standardInput);
    tool::RunningTool tool{logs.path(), {"DISPLAY="}, arguments, logs / "stdin"};
    ToolRun run;
    run.exitStatus = tool.waitForExit(std::chrono::seconds(30));
    run.output = tool.output();
    run.errors = tool.errors();
    return run;
}

std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// The bytes of every file of a folder and its subfolders, by relative path.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = pdftest::readBytes(entry.path());
        }
    }
    return files;
}

// The page numbers of an output, opened with its password when it has one.
std::vector<int> pagesOf(const fs::path& pdf, const char* password = nullptr) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(pdf.c_str(), password);
    std::vector<int> pages;
    for (auto& page : document.getAllPages()) {
        pages.push_back(pdftest::pageNumberOf(page));
    }
    return pages;
}

const std::vector<int> WITHOUT_6_AND_11 = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12};

class BatchRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(in / "more");
        fs::create_directories(out);
        pdftest::writeNumberedPdf(in / "one.pdf", 12);
        pdftest::writeNumberedPdf(in / "two.pdf", 12);
        pdftest::writeNumberedPdf(in / "short.pdf", 5);
        pdftest::writeNumberedPdf(in / "more/one.pdf", 12);
        pdftest::writeBytes(in / "damaged.pdf", "%PDF-1.7\nThis file lost everything after its first line.\n");
        pdftest::writeNumberedPdf(in / "secret.pdf", 12, {}, [](QPDFWriter& writer) {
            writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true,
                                             qpdf_r3p_full, true);
        });
        pdftest::writeBytes(scratch / "password.txt", "user pw\n");
        inputs = snapshot(in);
    }

    // An argument with "{in}" and "{out}" standing for the two folders.
    std::vector<std::string> arguments(const std::vector<std::string>& given) const {
        std::vector<std::string> result;
        for (const std::string& argument : given) {
            result.push_back(replaced(replaced(argument, "{in}", in.string()), "{out}", out.string()));
        }
        return result;
    }
    std::string withFolders(const std::string& text) const {
        return replaced(replaced(text, "{in}", in.string()), "{out}", out.string());
    }

    pdftest::ScratchDir scratch;
    const fs::path in = scratch / "in";
    const fs::path out = scratch / "out";
    std::map<std::string, std::string> inputs;
};

TEST_F(BatchRemoval, EachFileIsDoneOrFailsOnItsOwn) {
    const ToolRun run = runTool(arguments({"--remove", "6,11,17", "--verbose", "--output-dir", "{out}", "{in}/one.pdf",
                                           "{in}/damaged.pdf", "{in}/secret.pdf", "{in}/missing.pdf",
                                           "{in}/two.pdf", "{in}/short.pdf"}));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, "Removed 2 pages (6, 11); \"one.pdf\" has 10 pages.\n"
                          "Removed 2 pages (6, 11); \"two.pdf\" has 10 pages.\n"
                          "No page was removed: the document has 5 pages; \"short.pdf\" is a copy of it.\n");
    EXPECT_EQ(run.errors,
              withFolders("Cannot read \"{in}/damaged.pdf\": not a PDF file, or damaged beyond repair.\n"
                          "\"{in}/secret.pdf\" needs a password, and the password was missing or wrong. Give it with "
                          "--password-file FILE (the password on the file's first line; - reads standard input).\n"
                          "Cannot read \"{in}/missing.pdf\": the file does not exist.\n"
                          "No page of \"{in}/short.pdf\" was removed (it has 5 pages): the page list takes none of "
                          "them; \"{out}/short.pdf\" is a copy of it.\n"
                          "3 of 6 files done (1 with a warning), 3 failed.\n"));
    // The results, and nothing else: no temporary file, nothing for a file
    // that failed.
    EXPECT_EQ(pdftest::ScratchDir::entriesOf(out), (std::set<std::string>{"one.pdf", "short.pdf", "two.pdf"}));
    EXPECT_EQ(pagesOf(out / "one.pdf"), WITHOUT_6_AND_11);
    EXPECT_EQ(pagesOf(out / "two.pdf"), WITHOUT_6_AND_11);
    EXPECT_EQ(pagesOf(out / "short.pdf"), pdftest::numbersFromTo(1, 5));
    EXPECT_EQ(snapshot(in), inputs);
}

// One password, read once (here from standard input), is tried on every
// input that needs one; the others do not mind it.
TEST_F(BatchRemoval, ThePasswordIsTriedOnEveryInput) {
    const ToolRun run = runTool(arguments({"--keep", "r3-z", "--password-file", "-", "--output-dir", "{out}",
                                           "{in}/secret.pdf", "{in}/one.pdf"}),
                                "user pw\n");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "2 of 2 files done, none failed.\n");
    EXPECT_EQ(pagesOf(out / "secret.pdf", "user pw"), pdftest::numbersFromTo(10, 12));
    EXPECT_EQ(pagesOf(out / "one.pdf"), pdftest::numbersFromTo(10, 12));
    EXPECT_EQ(snapshot(in), inputs);
}

TEST_F(BatchRemoval, NoResultReplacesAnInputOrAnotherResult) {
    // An output left from an earlier run is replaced; a link in the output
    // folder that leads to an input is not written through.
    pdftest::writeBytes(out / "two.pdf", "an old result");
    fs::create_symlink(in / "short.pdf", out / "short.pdf");
    const ToolRun run = runTool(arguments({"--remove", "1", "--output-dir", "{out}", "{in}/one.pdf",
                                           "{in}/more/one.pdf", "{in}/two.pdf", "{in}/short.pdf", "{in}/"}));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors,
              withFolders("\"{in}/more/one.pdf\" was not done: its output \"{out}/one.pdf\" would replace the output "
                          "of \"{in}/one.pdf\".\n"
                          "\"{in}/short.pdf\" was not done: its output \"{out}/short.pdf\" is the input file "
                          "itself, which only --replace-input replaces.\n"
                          "\"{in}/\" was not done: it names no file whose name its output could take.\n"
                          "2 of 5 files done, 3 failed.\n"));
    EXPECT_EQ(pagesOf(out / "one.pdf"), pdftest::numbersFromTo(2, 12));
    EXPECT_EQ(pagesOf(out / "two.pdf"), pdftest::numbersFromTo(2, 12));
    EXPECT_TRUE(fs::is_symlink(out / "short.pdf"));

    // Into the inputs' own folder: every result would replace its input.
    const ToolRun intoInputs = runTool(arguments({"--remove", "1", "--output-dir", "{in}", "{in}/one.pdf"}));
    EXPECT_EQ(intoInputs.exitStatus, 1);
    EXPECT_EQ(intoInputs.errors,
              withFolders("\"{in}/one.pdf\" was not done: its output \"{in}/one.pdf\" is the input file itself, "
                          "which only --replace-input replaces.\n"
                          "0 of 1 file done, 1 failed.\n"));
    EXPECT_EQ(snapshot(in), inputs);
}

// --replace-input lets each result replace its own input, and only its own:
// an input that is another name of it (here a link) would be read after it
// was replaced, and so both are left alone.
TEST_F(BatchRemoval, ReplacesInputsOnlyWhenAskedAndOnlyByTheirOwnResult) {
    fs::create_symlink(in / "two.pdf", in / "more" / "two.pdf");
    const ToolRun run = runTool(arguments({"--remove", "1", "--replace-input", "--output-dir", "{in}", "{in}/one.pdf",
                                           "{in}/two.pdf", "{in}/more/two.pdf"}));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors,
              withFolders("\"{in}/two.pdf\" was not done: its output \"{in}/two.pdf\" is the input file "
                          "\"{in}/more/two.pdf\".\n"
                          "\"{in}/more/two.pdf\" was not done: its output \"{in}/two.pdf\" is the input file "
                          "\"{in}/two.pdf\".\n"
                          "1 of 3 files done, 2 failed.\n"));
    EXPECT_EQ(pagesOf(in / "one.pdf"), pdftest::numbersFromTo(2, 12));
    EXPECT_EQ(pdftest::readBytes(in / "two.pdf"), inputs.at("two.pdf"));
}

// A folder that is not there fails the whole run in one sentence, before
// any file is read; it is not made (a mistyped name would go unnoticed).
TEST_F(BatchRemoval, AMissingOutputFolderIsOneFailure) {
    const ToolRun missing =
        runTool(arguments({"--remove", "1", "--output-dir", "{out}/typo", "{in}/one.pdf", "{in}/two.pdf"}));
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.errors, withFolders("Cannot write into \"{out}/typo\": the folder does not exist.\n"));
    EXPECT_FALSE(fs::exists(out / "typo"));

    const ToolRun file = runTool(arguments({"--remove", "1", "--output-dir", "{in}/two.pdf", "{in}/one.pdf"}));
    EXPECT_EQ(file.exitStatus, 1);
    EXPECT_EQ(file.errors, withFolders("Cannot write into \"{in}/two.pdf\": it is not a folder.\n"));
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_EQ(snapshot(in), inputs);
}

// What a terminal shows once it has taken in `received`: carriage returns
// go back to the start of the line and overwrite it; trailing blanks are
// dropped.
std::vector<std::string> screenLines(const std::string& received) {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (const char c : received) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            std::string& line = lines.back();
            if (column < line.size()) {
                line[column] = c;
            } else {
                line += c;
            }
            ++column;
        }
    }
    for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
    }
    return lines;
}

// Runs the tool with its standard error on a pseudo-terminal `columns` wide
// and returns what the terminal received, and the exit status.
std::pair<std::string, int> runOnTerminal(const std::vector<std::string>& arguments, int columns) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {"", -1};
    }
    const std::string sideName = ::ptsname(terminal);
    const int side = ::open(sideName.c_str(), O_RDWR | O_NOCTTY);
    // Bytes as the program writes them: no "\n" made "\r\n".
    termios settings{};
    ::tcgetattr(side, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(side, TCSANOW, &settings);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = 24;
    ::ioctl(side, TIOCSWINSZ, &size);

    test_process::Options options{.output = test_process::Stream::nothing(),
                                  .errors = test_process::Stream::file(sideName)};
    options.arguments = {PAGE_REMOVAL_BINARY};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    std::optional<test_process::Process> tool = test_process::Process::start(options);
    ::close(side);
    std::string received;
    if (tool) {
        // Until the program's end closes the terminal's other side (EIO).
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(terminal, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                break;
            }
        }
    }
    ::close(terminal);
    if (!tool) {
        ADD_FAILURE() << "cannot run " << PAGE_REMOVAL_BINARY;
        return {received, -1};
    }
    return {received, tool->waitForExit()};
}

TEST_F(BatchRemoval, OnATerminalAProgressLineNamesTheFileAndLeavesNoTrace) {
    const int columns = 40;
    const auto [received, exitStatus] = runOnTerminal(
        arguments({"--remove", "1", "--output-dir", "{out}", "{in}/one.pdf", "{in}/missing.pdf", "{in}/two.pdf"}),
        columns);
    EXPECT_EQ(exitStatus, 1);
    // Each file had its line, cut to the terminal's width from the left
    // (the paths are longer).
    std::vector<std::string> progressLines;
    std::istringstream pieces(replaced(received, "\r", "\n"));
    for (std::string piece; std::getline(pieces, piece);) {
        if (piece.rfind("File ", 0) == 0) {
            progressLines.push_back(piece);
            EXPECT_LT(piece.size(), static_cast<std::size_t>(columns)) << piece;
        }
    }
    ASSERT_EQ(progressLines.size(), 3u) << received;
    const std::pair<std::string, std::string> expected[] = {
        {"File 1 of 3: ...", "/in/one.pdf"},
        {"File 2 of 3: ...", "/in/missing.pdf"},
        {"File 3 of 3: ...", "/in/two.pdf"},
    };
    for (std::size_t index = 0; index < 3; ++index) {
        const std::string& line = progressLines[index];
        EXPECT_EQ(line.rfind(expected[index].first, 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - expected[index].second.size()), expected[index].second) << line;
    }
    // What stays on the screen is the messages alone.
    EXPECT_EQ(screenLines(received),
              (std::vector<std::string>{withFolders("Cannot read \"{in}/missing.pdf\": the file does not exist."),
                                        "2 of 3 files done, 1 failed.", ""}));
    EXPECT_EQ(pagesOf(out / "two.pdf"), pdftest::numbersFromTo(2, 12));
}

}  // namespace
