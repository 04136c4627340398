#pragma once

// Test processes on POSIX systems: code run in a forked child, and programs
// run to their end. PdfTestSupport.h includes this file; CMake picks the
// platform's folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tests/support/PdfTestSupport.h"

namespace pdftest {

// Runs `action` in a forked child after `prepare` (which may lower limits or
// drop privileges for the child alone) and reports how it ended.
inline Outcome runInChild(const std::function<void()>& prepare, const std::function<void()>& action) {
    int channel[2];
    if (::pipe(channel) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ::close(channel[0]);
        Outcome outcome = runCaught([&] {
            prepare();
            action();
        });
        std::string report = outcome.exceptionType + "\n" + std::to_string(outcome.qpdfErrorCode) + "\n" +
                             outcome.message;
        size_t written = 0;
        while (written < report.size()) {
            const ssize_t n = ::write(channel[1], report.data() + written, report.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {"child died", "status " + std::to_string(status)};
    }
    Outcome outcome;
    std::istringstream lines(report);
    std::string code;
    std::getline(lines, outcome.exceptionType);
    std::getline(lines, code);
    outcome.qpdfErrorCode = code.empty() ? -1 : std::stoi(code);
    outcome.message.assign(std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>());
    return outcome;
}

// Runs a program (looked up in PATH) with the arguments, its output and
// errors dropped, and returns its exit status; none when it is not installed.
inline std::optional<int> runTool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == ENOENT) {
        return std::nullopt;
    }
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + arguments.front());
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace pdftest
