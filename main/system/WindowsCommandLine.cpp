/*
 * Turns each argument from UTF-8 into UTF-16, quotes it on its own and joins the results with
 * single blanks.
 */
#include "system/WindowsCommandLine.h"

#include "system/Utf8Path.h"

namespace sys {

namespace {

std::wstring quotedArgument(const std::wstring& argument) {
    // An empty argument needs its quotes too: without them it would vanish from the line and the
    // later ones would move up by one.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    // Backslashes are held back until the next character shows what they mean. Before an ordinary
    // character they stay as they are; the argument \" gives 1 * 2 + 1 = 3 backslashes, then the
    // quote.
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += character;
    }
    // ... and before the closing quote, doubled.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace

std::wstring windowsCommandLine(const std::vector<std::string>& arguments) {
    std::wstring line;
    for (const std::string& argument : arguments) {
        // An empty argument still adds two quotes, so the line is empty only before the first
        // argument, which gets no blank in front.
        line += (line.empty() ? L"" : L" ") + quotedArgument(pathFromUtf8(argument).wstring());
    }
    return line;
}

}  // namespace sys
