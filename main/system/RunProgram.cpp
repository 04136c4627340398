#include "system/RunProgram.h"

#include "system/SecureWipe.h"

#include <string_view>

namespace sys {

namespace {

// Runs the program as runProgram describes, its output appended to the
// result's as it comes. The buffer is wiped afterwards, as the output may
// be a secret.
template <typename Result>
std::variant<Result, ProcessFailure> runCollectingOutput(const std::vector<std::string>& arguments) {
    auto started = ChildProcess::start({.arguments = arguments,
                                        .searchPath = true,
                                        .input = ChildStream::nothing(),
                                        .output = ChildStream::pipe(),
                                        .errors = ChildStream::nothing()});
    if (auto* failure = std::get_if<ProcessFailure>(&started)) {
        return *failure;
    }
    ChildProcess& program = std::get<ChildProcess>(started);
    Result result;
    char buffer[4096];
    struct WipeOnExit {
        char* bytes;
        std::size_t size;
        ~WipeOnExit() { secureWipe(bytes, size); }
    } wipe{buffer, sizeof buffer};
    try {
        for (;;) {
            const auto got = program.readOutput(buffer, ChildProcess::Clock::time_point::max());
            if (!got || *got == 0) {
                break;
            }
            result.output.append(std::string_view(buffer, *got));
        }
    } catch (const std::system_error& error) {
        // The program goes with the object, killed and waited for.
        return ProcessFailure{ProcessFailure::Kind::cannotRead, error.code()};
    }
    result.exitStatus = program.wait();
    return result;
}

}  // namespace

std::variant<ProgramResult, ProcessFailure> runProgram(const std::vector<std::string>& arguments) {
    return runCollectingOutput<ProgramResult>(arguments);
}

std::variant<SecretProgramResult, ProcessFailure> runProgramForSecret(const std::vector<std::string>& arguments) {
    return runCollectingOutput<SecretProgramResult>(arguments);
}

}  // namespace sys
