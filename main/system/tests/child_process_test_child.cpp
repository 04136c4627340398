// The child that test_child_process starts: one program for every
// platform, doing what its first argument asks.
//
//   print TEXT...          each TEXT on a line of its own, on standard output
//   name                   the name it was started by (argv[0])
//   exit STATUS            exits with STATUS
//   echo                   copies standard input to standard output, line
//                          by line
//   env NAME               NAME's value, or "(unset)"
//   error TEXT             TEXT on standard error
//   partial TEXT           TEXT without a line end, then waits to be killed
//   sleep                  "ready", then waits to be killed
//   grandchild [exit]      starts "echo" as a child of its own, on its own
//                          standard input and output, and prints the
//                          child's id; then waits to be killed, or exits at
//                          once without ending that child ("exit")
//   signal NUMBER          raises the signal (POSIX systems)
//   handover NAME PROGRAM ARGUMENT...
//                          hands over to PROGRAM, named NAME
//                          (system/ProgramHandover.h); prints why it could
//                          not and exits with 2

#include "system/ChildProcess.h"
#include "system/ProgramFiles.h"
#include "system/ProgramHandover.h"
#include "system/Utf8Path.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

[[noreturn]] void waitToBeKilled() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // Bytes as they are: no line ends changed on the way.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string> arguments = sys::programArguments(argc, argv);
    const std::string command = arguments.size() > 1 ? arguments[1] : "";
    if (command == "print") {
        for (std::size_t i = 2; i < arguments.size(); ++i) {
            write(stdout, arguments[i] + "\n");
        }
        return 0;
    }
    if (command == "name") {
        write(stdout, arguments[0]);
        return 0;
    }
    if (command == "exit" && arguments.size() == 3) {
        return std::stoi(arguments[2]);
    }
    if (command == "echo") {
        // Line by line, so that a line is answered while the input goes on.
        for (int byte = std::fgetc(stdin); byte != EOF; byte = std::fgetc(stdin)) {
            std::fputc(byte, stdout);
            if (byte == '\n') {
                std::fflush(stdout);
            }
        }
        std::fflush(stdout);
        return 0;
    }
    if (command == "env" && arguments.size() == 3) {
        const char* value = std::getenv(arguments[2].c_str());
        write(stdout, value ? value : "(unset)");
        return 0;
    }
    if (command == "error" && arguments.size() == 3) {
        write(stderr, arguments[2]);
        return 0;
    }
    if (command == "partial" && arguments.size() == 3) {
        write(stdout, arguments[2]);
        waitToBeKilled();
    }
    if (command == "sleep") {
        write(stdout, "ready\n");
        waitToBeKilled();
    }
    if (command == "grandchild") {
        auto started = sys::ChildProcess::start(
            {.arguments = {sys::utf8FromPath(sys::runningProgramFile()), "echo"}, .input = sys::ChildStream::inherited()});
        if (const auto* failure = std::get_if<sys::ProcessFailure>(&started)) {
            write(stderr, "child_process_test_child: no grandchild: " + failure->reason.message() + "\n");
            return 3;
        }
        write(stdout, std::to_string(std::get<sys::ChildProcess>(started).id()) + "\n");
        if (arguments.size() == 3 && arguments[2] == "exit") {
            // At once, without the object's end, which would end the
            // grandchild too.
            std::_Exit(0);
        }
        waitToBeKilled();
    }
#ifndef _WIN32
    if (command == "signal" && arguments.size() == 3) {
        std::raise(std::stoi(arguments[2]));
        return 0;
    }
#endif
    if (command == "handover" && arguments.size() >= 4) {
        std::vector<std::string> given(arguments.begin() + 2, arguments.end());
        const std::filesystem::path program = sys::pathFromUtf8(given[1]);
        given.erase(given.begin() + 1);
        const auto handedOver = sys::handOverTo(program, given);
        if (const int* status = std::get_if<int>(&handedOver)) {
            return *status;
        }
        const auto& failure = std::get<sys::ProcessFailure>(handedOver);
        write(stdout, failure.kind == sys::ProcessFailure::Kind::notFound ? "not found" : "cannot start");
        return 2;
    }
    write(stderr, "child_process_test_child: unknown command\n");
    return 64;
}
