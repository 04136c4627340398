/*
 * Turns the argument strings into the pointer array execv takes and, since a successful execv
 * never returns, only ever returns a ProcessFailure.
 */
#include "system/ProgramHandover.h"

#include <cerrno>
#include <unistd.h>

namespace sys {

std::variant<int, ProcessFailure> handOverTo(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));  // execv does not write through it
    }
    // execv finds the end of the list by this null.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // A missing script interpreter also gives ENOENT, hence notFound; EACCES gives cannotStart.
    return ProcessFailure{errno == ENOENT ? ProcessFailure::Kind::notFound : ProcessFailure::Kind::cannotStart,
                          std::error_code(errno, std::generic_category())};
}

}  // namespace sys
