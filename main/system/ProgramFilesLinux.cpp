#include "system/ProgramFiles.h"

#include <algorithm>

namespace sys {

std::filesystem::path runningProgramFile() {
    // The kernel's link to the executable; it keeps naming the file's
    // folder even when the file has been replaced since (" (deleted)" is
    // then added to the name, not to the folder).
    return std::filesystem::read_symlink("/proc/self/exe");
}

std::vector<std::string> programArguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv, argv + std::max(argc, 0));
}

}  // namespace sys
