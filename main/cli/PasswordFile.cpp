#include "cli/PasswordFile.h"

#include "system/SystemFile.h"
#include "system/Utf8Path.h"

#include <system_error>

namespace cli {

sys::Secret readPasswordFile(const std::string& path) {
    sys::SystemFile source;
    try {
        source = path == "-" ? sys::SystemFile::standardInput() : sys::SystemFile::openForReading(sys::pathFromUtf8(path));
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(), "Cannot read the password file \"" + path + "\"");
    }
    sys::Secret line;
    // One byte at a time, so that nothing after the first line is read from
    // standard input, and no copy of the password is left in a buffer.
    char byte = 0;
    for (;;) {
        std::size_t got = 0;
        try {
            got = source.read(&byte, 1);
        } catch (const std::system_error& error) {
            line.clear();
            throw std::system_error(error.code(), "Cannot read the password file \"" + path + "\"");
        }
        if (got == 0 || byte == '\n') {
            break;
        }
        line.append(std::string_view(&byte, 1));
    }
    byte = 0;
    if (!line.empty() && line.view().back() == '\r') {
        line.popBack();
    }
    return line;
}

}  // namespace cli
