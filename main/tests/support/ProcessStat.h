#pragma once

// What Linux's /proc/PID/stat says of a process, for the tests and
// benchmarks that look at the tool's processes from outside: its command's
// name, parent, process group and the processor time it has used.

#include <cstdint>
#include <filesystem>
#include <optional>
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
std::optional<ProcessStat> readProcessStat(const std::filesystem::path& processFolder);

std::optional<ProcessStat> readProcessStat(std::int64_t processId);

}  // namespace test_process
