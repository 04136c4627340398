#include "tests/support/ProcessStat.h"

#include <fstream>
#include <sstream>

namespace test_process {

std::optional<ProcessStat> readProcessStat(const std::filesystem::path& processFolder) {
    // Only a process's folder is named by its number (/proc/net/stat, for
    // one, is a folder).
    const std::string id = processFolder.filename().string();
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::ifstream file(processFolder / "stat");
    std::string text;
    std::getline(file, text);
    // pid (comm) state ppid pgrp ...: the name may hold blanks and
    // parentheses, so it ends at the last ')'.
    const auto nameStart = text.find('(');
    const auto nameEnd = text.rfind(')');
    if (nameStart == std::string::npos || nameEnd == std::string::npos || nameEnd < nameStart) {
        return std::nullopt;
    }
    ProcessStat stat;
    stat.name = text.substr(nameStart + 1, nameEnd - nameStart - 1);
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    fields >> field >> stat.parent >> stat.processGroup;  // fields 3 to 5
    for (int skip = 6; skip <= 13; ++skip) {
        fields >> field;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;  // fields 14 and 15
    if (!fields) {
        return std::nullopt;
    }
    stat.cpuTicks = user + system;
    return stat;
}

std::optional<ProcessStat> readProcessStat(std::int64_t processId) {
    return readProcessStat(std::filesystem::path("/proc") / std::to_string(processId));
}

}  // namespace test_process
