#pragma once

namespace sys {

// Whether a person watches the program's standard error on a terminal, where
// a progress line may be drawn and redrawn, and how wide that terminal is.
// The platform's own (TerminalPosix.cpp, TerminalWindows.cpp).
struct StandardErrorTerminal {
    bool isTerminal = false;
    int columns = 0;  // 0: the terminal does not tell
};

StandardErrorTerminal standardErrorTerminal();

}  // namespace sys
