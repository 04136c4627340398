#include "ShellOutput.h"

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;
#endif

namespace Vantor::testing {

namespace shell_output {

std::string withoutTrailingBlanks(std::string output) {
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) {
        output.pop_back();
    }
    return output;
}

}  // namespace shell_output

#ifdef _WIN32

// The tests that run X tools are not built for Windows; the widgets' shared
// driver, which is, compiles this much of them.
std::string shellOutput(const std::string& commandLine) {
    std::string output;
    if (FILE* pipe = popen(commandLine.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return shell_output::withoutTrailingBlanks(output);
}

#else

// The output is read until the shell has ended and what it wrote is read,
// not until the pipe's end: a process forked meanwhile by another thread of
// the test (SDL shows its message boxes from a forked child) holds a copy of
// the pipe's other end for as long as it lives, and a test that waits for
// the pipe's end while it answers that box would wait for ever.
std::string shellOutput(const std::string& commandLine) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    char shellName[] = "sh";
    char option[] = "-c";
    std::string command = commandLine;
    char* const arguments[] = {shellName, option, command.data(), nullptr};
    pid_t shell = -1;
    const int failed = posix_spawn(&shell, "/bin/sh", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::string output;
    if (failed == 0) {
        bool ended = false;
        int status = 0;
        for (;;) {
            pollfd readable{ends[0], POLLIN, 0};
            if (poll(&readable, 1, 50) > 0) {
                char buffer[256];
                const ssize_t got = read(ends[0], buffer, sizeof buffer);
                if (got > 0) {
                    output.append(buffer, static_cast<std::size_t>(got));
                    continue;
                }
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                break;  // every writer closed its end, or the pipe failed
            }
            if (ended) {
                break;  // the shell has ended and nothing more came
            }
            ended = waitpid(shell, &status, WNOHANG) == shell;
        }
        if (!ended) {
            waitpid(shell, &status, 0);
        }
    }
    close(ends[0]);
    return shell_output::withoutTrailingBlanks(output);
}

#endif

}  // namespace Vantor::testing
