#include "system/Terminal.h"

#include <windows.h>

namespace sys {

// Standard error is a terminal when it is a console (a file, a pipe or the
// NUL device is not, though the C runtime's isatty takes NUL for one); its
// width is that of the console window, not of its scroll-back buffer.
StandardErrorTerminal standardErrorTerminal() {
    StandardErrorTerminal terminal;
    const HANDLE output = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    terminal.isTerminal = output != nullptr && output != INVALID_HANDLE_VALUE &&
                          ::GetFileType(output) == FILE_TYPE_CHAR && ::GetConsoleMode(output, &mode);
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (terminal.isTerminal && ::GetConsoleScreenBufferInfo(output, &console)) {
        terminal.columns = console.srWindow.Right - console.srWindow.Left + 1;
    }
    return terminal;
}

}  // namespace sys
