/*
 * Runs an Xvfb child process and learns from it which display it chose. The constructor spawns it
 * with the write end of a pipe, then waits on the read end for the number that becomes the display
 * name. Stopping asks the child to end, forces it if needed, and reaps it. A positive serverPid
 * marks a child that still has to be stopped.
 */
#include "PrivateXServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Vantor::testing {

namespace {

// Reads the display number Xvfb writes to the -displayfd pipe once it
// accepts connections. Empty on timeout or early exit.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Recomputed on every pass, so that all reads together share one timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waitFor{fd, POLLIN, 0};
        if (poll(&waitFor, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            // Zero bytes mean that the last write end was closed, as when Xvfb exits early.
            break;
        }
        number.append(buffer, static_cast<size_t>(got));
        // The number may arrive in pieces and counts only once its line break is there: "1"
        // followed by "2\n" gives "12".
        if (number.find('\n') != std::string::npos) {
            number.resize(number.find('\n'));
            return number;
        }
    }
    return {};
}

bool waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t result = waitpid(pid, nullptr, WNOHANG);
        // ECHILD means there is no such child left to wait for, which counts as ended.
        if (result == pid || (result < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

PrivateXServer::PrivateXServer(int dotsPerInch) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("Cannot make a pipe for Xvfb: ") + std::strerror(errno));
    }
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];
    // Only the write end survives the exec, for Xvfb to report its display on.
    fcntl(writeEnd, F_SETFD, 0);

    const std::string fdArgument = std::to_string(writeEnd);
    std::vector<std::string> arguments = {
        "Xvfb", "-displayfd", fdArgument, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"};
    if (dotsPerInch > 0) {
        arguments.insert(arguments.end(), {"-dpi", std::to_string(dotsPerInch)});
    }
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must not change or go away before
    // the spawn.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Xvfb's own chatter (keymap warnings) is of no interest to a test log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp returns its error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawnp(&serverPid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the pipe would never report its end, and an Xvfb that
    // died early would cost the full 20 seconds.
    close(writeEnd);
    if (spawned != 0) {
        close(readEnd);
        serverPid = -1;
        throw std::runtime_error(std::string("Cannot start Xvfb (is the xvfb package installed?): ") +
                                 std::strerror(spawned));
    }

    const std::string number = readDisplayNumber(readEnd, std::chrono::seconds(20));
    close(readEnd);
    if (number.empty()) {
        // The destructor does not run when a constructor throws, so the child has to be stopped
        // here.
        stop();
        throw std::runtime_error("Xvfb did not report a display within 20 s");
    }
    displayName = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    stop();
}

void PrivateXServer::stop() {
    // Makes a repeated call harmless, and keeps kill from getting 0 or -1, which address whole
    // groups of processes.
    if (serverPid <= 0) {
        return;
    }
    kill(serverPid, SIGTERM);
    if (!waitForExit(serverPid, std::chrono::seconds(5))) {
        kill(serverPid, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this wait needs no timeout; it also reaps the
        // child.
        waitpid(serverPid, nullptr, 0);
    }
    serverPid = -1;
}

}  // namespace Vantor::testing
