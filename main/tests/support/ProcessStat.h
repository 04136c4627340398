#pragma once

// What Linux's /proc/PID/stat says of a process, for the tests and
// benchmarks that look at the tool's processes from outside: its command's
// name, parent, process group and the processor time it has used.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace test_process {

struct ProcessStat {
    std::string name;  // the command's name, as in parentheses there
    std::int64_t parent = 0;
    std::int64_t processGroup = 0;
    long cpuTicks = 0;  // user and system time, in clock ticks
};

// From /proc/PID/stat of the process folder `processFolder` (for example
// "/proc/1234"); none when the process is gone or the entry is no process.
inline std::optional<ProcessStat> readProcessStat(const std::filesystem::path& processFolder) {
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

inline std::optional<ProcessStat> readProcessStat(std::int64_t processId) {
    return readProcessStat(std::filesystem::path("/proc") / std::to_string(processId));
}

}  // namespace test_process
