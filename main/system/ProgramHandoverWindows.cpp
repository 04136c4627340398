#include "system/ProgramHandover.h"

#include <windows.h>

namespace sys {

namespace {

// Ctrl+C and Ctrl+Break are the program's to act on: this process, which
// shares the console, only waits for it. (Ignoring them with a null handler
// would pass the ignoring on to the program.)
BOOL WINAPI letConsoleBreaksPass(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

}  // namespace

std::variant<int, ProcessFailure> handOverTo(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments) {
    ::SetConsoleCtrlHandler(letConsoleBreaksPass, TRUE);
    // Its own group (a job) ends the program when this process ends,
    // however it ends, as if the two were one process. The program's own
    // children leave the job: they are the program's to look after (its
    // render worker is in a job of its own).
    auto started = ChildProcess::start({.arguments = arguments,
                                        .program = program,
                                        .input = ChildStream::inherited(),
                                        .output = ChildStream::inherited(),
                                        .errors = ChildStream::inherited(),
                                        .ownGroup = true,
                                        .groupHoldsTheChildAlone = true});
    if (auto* failure = std::get_if<ProcessFailure>(&started)) {
        ::SetConsoleCtrlHandler(letConsoleBreaksPass, FALSE);
        return *failure;
    }
    return std::get<ChildProcess>(started).wait();
}

}  // namespace sys
