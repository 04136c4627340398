// Child processes (system/ChildProcess.h) with real processes: a test child
// (child_process_test_child.cpp) that prints, echoes, sleeps until killed and
// starts a grandchild. What reaches the child, how it ends, what its end and
// its group's end leave behind, and the hand-over to another program.

#include "engine/tests/support/PdfTestSupport.h"
#include "system/ChildProcess.h"
#include "system/ProgramFiles.h"
#include "system/ProgramHandover.h"
#include "system/RunProgram.h"
#include "system/Utf8Path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#include <pthread.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;
using sys::ChildOptions;
using sys::ChildProcess;
using sys::ChildStream;
using sys::ProcessFailure;
using Clock = ChildProcess::Clock;

// Long enough for anything on a loaded machine: what a test waits for comes
// well before.
constexpr auto PATIENCE = 30s;

#ifdef _WIN32
constexpr bool WINDOWS = true;
#else
constexpr bool WINDOWS = false;
#endif

std::string testChild() {
    return sys::utf8FromPath(sys::runningProgramFile().parent_path() / CHILD_PROCESS_TEST_CHILD_FILE_NAME);
}

std::vector<std::string> childDoing(std::vector<std::string> command) {
    command.insert(command.begin(), testChild());
    return command;
}

ChildProcess started(const ChildOptions& options) {
    auto result = ChildProcess::start(options);
    if (auto* failure = std::get_if<ProcessFailure>(&result)) {
        throw std::system_error(failure->reason, "the test child did not start");
    }
    return std::move(std::get<ChildProcess>(result));
}

// Reads the child's output until it has `wanted` bytes, its end or the
// deadline.
std::string readOutput(ChildProcess& child, std::size_t wanted = SIZE_MAX) {
    const auto deadline = Clock::now() + PATIENCE;
    std::string text;
    char buffer[256];
    while (text.size() < wanted) {
        const auto got = child.readOutput(buffer, deadline);
        if (!got || *got == 0) {
            break;
        }
        text.append(buffer, *got);
    }
    return text;
}

// Reads `file` up to its first line end, or its end.
std::string readLine(sys::SystemFile& file) {
    std::string line;
    char byte = 0;
    while (file.read(&byte, 1) == 1 && byte != '\n') {
        line += byte;
    }
    return line;
}

// Reads the child's output up to its first line end.
std::string readLine(ChildProcess& child) {
    const auto deadline = Clock::now() + PATIENCE;
    std::string line;
    char byte = 0;
    while (const auto got = child.readOutput(std::span(&byte, 1), deadline)) {
        if (*got == 0 || byte == '\n') {
            break;
        }
        line += byte;
    }
    return line;
}

// Whether the process `id` has ended (a zombie counts: its parent, not
// this test, is to collect it).
bool hasEnded(std::int64_t id) {
#ifdef _WIN32
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        return true;
    }
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
#else
    if (::kill(static_cast<pid_t>(id), 0) != 0) {
        return true;
    }
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end == std::string::npos || line.substr(end + 2, 1) == "Z";
#endif
}

bool endsWithin(std::int64_t id, Clock::duration patience) {
    const auto deadline = Clock::now() + patience;
    while (!hasEnded(id)) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Writes all of `text` into the pipe `end`.
bool writeAll(const sys::SystemFile& end, const std::string& text) {
#ifdef _WIN32
    DWORD written = 0;
    return ::WriteFile(reinterpret_cast<HANDLE>(end.nativeHandle()), text.data(), static_cast<DWORD>(text.size()),
                       &written, nullptr) &&
           written == text.size();
#else
    return ::write(static_cast<int>(end.nativeHandle()), text.data(), text.size()) ==
           static_cast<ssize_t>(text.size());
#endif
}

void setOwnVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value.c_str());
#else
    ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

// A program run to its end: what reaches it, and how it ends.
struct RunCase {
    const char* name;
    std::vector<std::string> command;
    // What the case changes of the options that run the command (its output
    // is a pipe), in a scratch folder.
    std::function<void(ChildOptions&, const pdftest::ScratchDir&)> adjust;
    int exitStatus;
    std::string output;
};

const auto asGiven = [](ChildOptions&, const pdftest::ScratchDir&) {};

class RunToItsEnd : public ::testing::TestWithParam<RunCase> {
protected:
    static void SetUpTestSuite() { setOwnVariable("CHILD_PROCESS_TEST_INHERITED", "inherited"); }
};

TEST_P(RunToItsEnd, GetsWhatItIsGivenAndEndsAsItEnds) {
    const RunCase& run = GetParam();
    pdftest::ScratchDir scratch;
    ChildOptions options{.arguments = childDoing(run.command), .output = ChildStream::pipe()};
    run.adjust(options, scratch);
    ChildProcess child = started(options);
    EXPECT_EQ(readOutput(child), run.output);
    EXPECT_EQ(child.wait(Clock::now() + PATIENCE), run.exitStatus);
}

std::vector<RunCase> runCases() {
    std::vector<RunCase> cases = {
        // No shell and no splitting: blanks, quotes, backslashes (which
        // Windows' command line must quote), an empty argument, a pattern
        // and a variable's name, and letters beyond ASCII.
        {"ArgumentsArriveUnchanged",
         {"print", "two words", "a \"quoted\" word", "back\\slash\\", "", "*", "$HOME", "%PATH%", "Отчёт ½"},
         asGiven, 0, "two words\na \"quoted\" word\nback\\slash\\\n\n*\n$HOME\n%PATH%\nОтчёт ½\n"},
        {"ExitStatusIsItsOwn", {"exit", "3"}, asGiven, 3, ""},
        {"EnvironmentIsInherited", {"env", "CHILD_PROCESS_TEST_INHERITED"}, asGiven, 0, "inherited"},
        {"EnvironmentAdditionsAreAdded", {"env", "CHILD_PROCESS_TEST_ADDED"},
         [](ChildOptions& options, const pdftest::ScratchDir&) {
             options.environment = {"CHILD_PROCESS_TEST_ADDED=an added value"};
         },
         0, "an added value"},
        {"EnvironmentAdditionsReplaceTheInherited", {"env", "CHILD_PROCESS_TEST_INHERITED"},
         [](ChildOptions& options, const pdftest::ScratchDir&) {
             options.environment = {"CHILD_PROCESS_TEST_INHERITED=replaced"};
         },
         0, "replaced"},
        // Names compare as the platform's own do: ignoring case on Windows.
        {"EnvironmentNamesCompareAsThePlatformDoes", {"env", "CHILD_PROCESS_TEST_INHERITED"},
         [](ChildOptions& options, const pdftest::ScratchDir&) {
             options.environment = {"child_process_test_inherited=replaced"};
         },
         0, WINDOWS ? "replaced" : "inherited"},
        {"InputFromAFile", {"echo"},
         [](ChildOptions& options, const pdftest::ScratchDir& scratch) {
             pdftest::writeBytes(scratch / "input", "from a file\r\nwith two lines\n");
             options.input = ChildStream::file(scratch / "input");
         },
         0, "from a file\r\nwith two lines\n"},
        {"NothingToRead", {"echo"}, asGiven, 0, ""},
        // What it writes to standard error stays out of its output.
        {"ErrorsApartFromOutput", {"error", "an error"},
         [](ChildOptions& options, const pdftest::ScratchDir&) { options.errors = ChildStream::nothing(); }, 0, ""},
        // The name it is started by, when its file is another.
        {"ANameOfItsOwn", {"name"},
         [](ChildOptions& options, const pdftest::ScratchDir&) {
             options.program = sys::pathFromUtf8(options.arguments.front());
             options.arguments.front() = "another name";
         },
         0, "another name"},
        // Handed over to another program, named as asked, whose exit status
        // becomes its own.
        {"HandedOver", {"handover", "handed over", testChild(), "name"}, asGiven, 0, "handed over"},
        {"HandedOverItsExitStatus", {"handover", "handed over", testChild(), "exit", "7"}, asGiven, 7, ""},
        {"HandedOverToNothing", {"handover", "nothing", testChild() + ".missing"}, asGiven, 2, "not found"},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ChildProcess, RunToItsEnd, ::testing::ValuesIn(runCases()),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A signal this process ignores or blocks (as a library of the window may)
// is neither in the child: each ends it, as a shell tells.
TEST(ChildProcess, StartsWithNoSignalIgnoredOrBlocked) {
    const auto ignored = std::signal(SIGTERM, SIG_IGN);
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    for (const int signal : {SIGTERM, SIGINT}) {
        ChildProcess child = started({.arguments = childDoing({"signal", std::to_string(signal)})});
        EXPECT_EQ(child.wait(Clock::now() + PATIENCE), 128 + signal) << "signal " << signal;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::signal(SIGTERM, ignored);
}
#endif

// What cannot be started fails as data, and says why.
struct StartFailureCase {
    const char* name;
    std::function<ChildOptions(const pdftest::ScratchDir&)> options;
    ProcessFailure::Kind kind;
};

class StartFailure : public ::testing::TestWithParam<StartFailureCase> {};

TEST_P(StartFailure, IsTold) {
    pdftest::ScratchDir scratch;
    const auto result = ChildProcess::start(GetParam().options(scratch));
    ASSERT_TRUE(std::holds_alternative<ProcessFailure>(result));
    const ProcessFailure& failure = std::get<ProcessFailure>(result);
    EXPECT_EQ(failure.kind, GetParam().kind);
    EXPECT_TRUE(failure.reason) << "no reason given";
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, StartFailure,
    ::testing::Values(
        StartFailureCase{"NoProgramNamed", [](const auto&) { return ChildOptions{}; },
                         ProcessFailure::Kind::notFound},
        StartFailureCase{"NotInPath",
                         [](const auto&) {
                             return ChildOptions{.arguments = {"no-such-program-here"}, .searchPath = true};
                         },
                         ProcessFailure::Kind::notFound},
        // A name without a folder (of a program in PATH) is not looked for
        // unless asked.
        StartFailureCase{"NotLookedUpUnlessAsked",
                         [](const auto&) { return ChildOptions{.arguments = {WINDOWS ? "cmd.exe" : "sh"}}; },
                         ProcessFailure::Kind::notFound},
        StartFailureCase{"AFileThatIsNoProgram",
                         [](const pdftest::ScratchDir& scratch) {
                             pdftest::writeBytes(scratch / "text.exe", "no program");
                             return ChildOptions{.arguments = {sys::utf8FromPath(scratch / "text.exe")}};
                         },
                         ProcessFailure::Kind::cannotStart},
        // Told apart from a missing program.
        StartFailureCase{"AMissingInputFile",
                         [](const pdftest::ScratchDir& scratch) {
                             return ChildOptions{.arguments = childDoing({"echo"}),
                                                 .input = ChildStream::file(scratch / "missing")};
                         },
                         ProcessFailure::Kind::cannotStart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChildProcess, TalksThroughPipesAndFiles) {
    pdftest::ScratchDir scratch;
    ChildProcess echo = started({.arguments = childDoing({"echo"}),
                                 .input = ChildStream::pipe(),
                                 .output = ChildStream::file(scratch / "output")});
    const std::string text = "to the child and back\n";
    ASSERT_TRUE(writeAll(echo.input(), text));
    echo.input() = sys::SystemFile();  // the end of its input
    EXPECT_EQ(echo.wait(Clock::now() + PATIENCE), 0);
    EXPECT_EQ(pdftest::readBytes(scratch / "output"), text);

    // A handle the caller holds, as the render worker's channel is handed
    // over: the child writes into the caller's pipe.
    sys::SystemFile::Pipe pipe = sys::SystemFile::createPipe();
    ChildProcess printer = started({.arguments = childDoing({"print", "through a handle"}),
                                    .output = ChildStream::handle(pipe.writeEnd.nativeHandle())});
    pipe.writeEnd = sys::SystemFile();  // the child has its own copy
    EXPECT_EQ(printer.wait(Clock::now() + PATIENCE), 0);
    char buffer[64];
    const std::size_t got = pipe.readEnd.read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, got), "through a handle\n");
    EXPECT_EQ(pipe.readEnd.read(buffer, sizeof buffer), 0u) << "the child's copy outlived it";
}

// Reading and waiting give up at their deadline; a kill ends what they wait
// for.
TEST(ChildProcess, ReadsAndWaitsUntilADeadline) {
    ChildProcess child = started({.arguments = childDoing({"partial", "half a line"}), .output = ChildStream::pipe()});
    EXPECT_EQ(readOutput(child, 11), "half a line");
    char buffer[16];
    const auto before = Clock::now();
    EXPECT_FALSE(child.readOutput(buffer, before + 200ms).has_value());
    EXPECT_GE(Clock::now() - before, 200ms);
    EXPECT_FALSE(child.wait(Clock::now() + 200ms).has_value());
    EXPECT_TRUE(child.running());

    child.kill();
    EXPECT_EQ(child.wait(Clock::now() + PATIENCE), 128 + 9);
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.readOutput(buffer, Clock::now() + PATIENCE), std::size_t{0}) << "its output did not end";
}

// The object's end leaves neither a running child nor a zombie behind.
TEST(ChildProcess, ItsEndEndsTheChild) {
    std::int64_t id = -1;
    {
        ChildProcess child = started({.arguments = childDoing({"sleep"}), .output = ChildStream::pipe()});
        ASSERT_EQ(readLine(child), "ready");
        id = child.id();
        ChildProcess moved = std::move(child);  // the one that owns it ends it, once
    }
    EXPECT_TRUE(hasEnded(id));
#ifndef _WIN32
    // Collected, not a zombie: no process of that id is left at all.
    EXPECT_NE(::kill(static_cast<pid_t>(id), 0), 0);
#endif
}

// A group of its own ends whole: the child's own child too, also after the
// child has ended; without one, the grandchild is left to itself.
struct GroupCase {
    const char* name;
    bool ownGroup;
    bool holdsTheChildAlone;
    // The child exits at once after starting the grandchild, rather than
    // being killed.
    bool childExits;
    bool grandchildEnds;
};

class Group : public ::testing::TestWithParam<GroupCase> {
protected:
#ifndef _WIN32
    // A grandchild that has wrongly gone fails the test by the write to it,
    // rather than ending the test with SIGPIPE.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }
    static void TearDownTestSuite() { std::signal(SIGPIPE, SIG_DFL); }
#endif
};

TEST_P(Group, EndsWithWhatItHolds) {
    const GroupCase& group = GetParam();
    // The grandchild echoes what the test writes into `requests` to
    // `answers`, which the child shares: that it answers after the child's
    // end shows that it lives on.
    sys::SystemFile::Pipe requests = sys::SystemFile::createPipe();
    sys::SystemFile::Pipe answers = sys::SystemFile::createPipe();
    std::int64_t grandchild = -1;
    {
        ChildProcess child = started({.arguments = childDoing({"grandchild", group.childExits ? "exit" : "stay"}),
                                      .input = ChildStream::handle(requests.readEnd.nativeHandle()),
                                      .output = ChildStream::handle(answers.writeEnd.nativeHandle()),
                                      .ownGroup = group.ownGroup,
                                      .groupHoldsTheChildAlone = group.holdsTheChildAlone});
        requests.readEnd = sys::SystemFile();
        answers.writeEnd = sys::SystemFile();
        const std::string line = readLine(answers.readEnd);
        ASSERT_FALSE(line.empty()) << "the child did not say its grandchild's id; it ended with "
                                   << child.wait(Clock::now() + PATIENCE).value_or(-2);
        grandchild = std::stoll(line);
        if (group.childExits) {
            ASSERT_EQ(child.wait(Clock::now() + PATIENCE), 0);
        } else {
            child.kill();
            EXPECT_EQ(child.wait(Clock::now() + PATIENCE), 128 + 9);
        }
    }
    if (group.grandchildEnds) {
        EXPECT_TRUE(endsWithin(grandchild, PATIENCE));
        return;
    }
    ASSERT_TRUE(writeAll(requests.writeEnd, "still there?\n")) << "the grandchild went with the child";
    EXPECT_EQ(readLine(answers.readEnd), "still there?");
    requests.writeEnd = sys::SystemFile();  // the end of its input, and so its own
    EXPECT_TRUE(endsWithin(grandchild, PATIENCE));
}

INSTANTIATE_TEST_SUITE_P(ChildProcess, Group,
                         ::testing::Values(GroupCase{"OwnKilled", true, false, false, true},
                                           GroupCase{"OwnOutlivesTheChild", true, false, true, true},
                                           GroupCase{"SharedKilled", false, false, false, false},
                                           GroupCase{"SharedOutlivesTheChild", false, false, true, false},
                                           // On Windows the grandchild leaves the child's job.
                                           GroupCase{"HoldingTheChildAlone", true, true, false, !WINDOWS}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunProgram, CollectsTheOutputOrSaysWhyNot) {
    const auto printed = sys::runProgram(childDoing({"print", "one", "two"}));
    ASSERT_TRUE(std::holds_alternative<sys::ProgramResult>(printed));
    EXPECT_EQ(std::get<sys::ProgramResult>(printed).output, "one\ntwo\n");
    EXPECT_EQ(std::get<sys::ProgramResult>(printed).exitStatus, 0);

    const auto missing = sys::runProgram({"no-such-program-here"});
    ASSERT_TRUE(std::holds_alternative<ProcessFailure>(missing));
    EXPECT_EQ(std::get<ProcessFailure>(missing).kind, ProcessFailure::Kind::notFound);
}

}  // namespace
