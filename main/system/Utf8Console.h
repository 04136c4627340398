#pragma once

namespace sys {

// While it lives, text written to standard output and standard error in
// UTF-8 shows as such on the console the program runs in. On Windows a
// console shows text in a code page of its own, which is set to UTF-8 here
// and set back when the object goes (other programs share the console);
// elsewhere terminals take UTF-8 as it is. Utf8ConsolePosix.cpp,
// Utf8ConsoleWindows.cpp.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    // The code page to set back (Windows); 0 for none.
    [[maybe_unused]] unsigned int previousCodePage = 0;
};

}  // namespace sys
