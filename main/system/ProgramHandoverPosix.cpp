/*
 * Replaces the running process image through execv, with an argument list that points into the
 * caller's strings.
 */
#include "system/ProgramHandover.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace sys {

int handOverTo(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));  // execv does not write through it
    }
    // execv finds the end of the list by this null.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    throw std::system_error(errno, std::generic_category(), "Cannot start " + program.string());
}

}  // namespace sys
