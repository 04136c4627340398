/*
 * Runs one page removal from a prepared request and turns the outcome into an exit code: 0 when
 * the output was written, 1 when the password could not be read or the removal threw. The password
 * comes first, so an unreadable password file ends the run before the PDF is opened. Errors and
 * the repair notice go to err, the verbose summary to out.
 */
#include "ScriptedRemoval.h"

#include "RemovalMessages.h"
#include "RemovePages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

namespace {

// Closes the file it opened, not standard input.
class PasswordSource {
public:
    explicit PasswordSource(const std::string& path)
        : fd(path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned(path != "-") {
        // A throw from here skips the destructor, so close() never sees -1.
        if (fd < 0) {
            throw std::system_error(errno, std::generic_category(), "Cannot read the password file \"" + path + "\"");
        }
    }
    ~PasswordSource() {
        if (owned) {
            ::close(fd);
        }
    }
    PasswordSource(const PasswordSource&) = delete;
    PasswordSource& operator=(const PasswordSource&) = delete;
    int get() const { return fd; }

private:
    int fd;
    bool owned;
};

}  // namespace

Secret readPasswordFile(const std::string& path) {
    const PasswordSource source(path);
    Secret line;
    // One byte at a time, so that nothing after the first line is read from
    // standard input, and no copy of the password is left in a buffer.
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(source.get(), &byte, 1);
        // End of input ends the line as a newline does, so an empty file gives an empty password,
        // not an error.
        if (got == 0 || (got == 1 && byte == '\n')) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, as the calls below may change errno.
            const int error = errno;
            line.clear();
            throw std::system_error(error, std::generic_category(), "Cannot read the password file \"" + path + "\"");
        }
        line.append(std::string_view(&byte, 1));
    }
    byte = 0;
    // A line ending in "\r\n" arrives as "abc\r"; dropping one '\r' leaves "abc".
    if (!line.empty() && line.view().back() == '\r') {
        line.popBack();
    }
    return line;
}

int runScriptedRemoval(const ScriptedRemovalRequest& request, std::ostream& out, std::ostream& err) {
    Secret password;
    if (request.passwordFile) {
        try {
            password = readPasswordFile(*request.passwordFile);
        } catch (const std::system_error& error) {
            err << error.what() << "." << std::endl;
            return 1;
        }
    }
    RemovalReport report;
    try {
        report = removePagesWithReport(request.inputFile, request.outputFile, request.firstPage, request.lastPage,
                                       request.passwordFile ? password.c_str() : nullptr);
    } catch (...) {
        err << removalErrorMessage(std::current_exception(), request.inputFile, request.outputFile) << std::endl;
        return 1;
    }
    if (request.verbose) {
        out << removalSummary(report, request.firstPage, request.lastPage, request.outputFile) << std::endl;
    }
    // A repaired input still counts as success: the exit code stays 0.
    if (report.inputWasRepaired) {
        err << REPAIRED_INPUT_MESSAGE << std::endl;
    }
    return 0;
}
