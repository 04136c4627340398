#include "system/Utf8Console.h"

#include <windows.h>

namespace sys {

Utf8Console::Utf8Console() {
    // Without a console (output to a file or a pipe) the bytes go out as
    // they are, and there is no code page to set.
    const UINT current = ::GetConsoleOutputCP();
    if (current != 0 && current != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        previousCodePage = current;
    }
}

Utf8Console::~Utf8Console() {
    if (previousCodePage != 0) {
        ::SetConsoleOutputCP(previousCodePage);
    }
}

}  // namespace sys
