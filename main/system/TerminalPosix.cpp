/*
 * Asks the C library whether standard error is a terminal and, if it is, asks the terminal driver
 * for its width. When that query fails, columns stays 0.
 */
#include "system/Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace sys {

StandardErrorTerminal standardErrorTerminal() {
    StandardErrorTerminal terminal;
    terminal.isTerminal = ::isatty(STDERR_FILENO) == 1;
    winsize size{};
    if (terminal.isTerminal && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0) {
        terminal.columns = size.ws_col;
    }
    return terminal;
}

}  // namespace sys
