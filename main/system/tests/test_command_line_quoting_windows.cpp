// A command line made of arguments splits into the same arguments again, as
// the started program's C runtime and CommandLineToArgvW split it.
#include "system/Utf8Path.h"
#include "system/WindowsCommandLine.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Splits with Windows' own parser, whose array and strings are one block that a single LocalFree
// releases. If the parser fails, the result is an empty vector, which matches no case.
std::vector<std::string> splitAgain(const std::wstring& commandLine) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(
        ::CommandLineToArgvW(commandLine.c_str(), &count), &::LocalFree);
    std::vector<std::string> split;
    for (int index = 0; arguments && index < count; ++index) {
        split.push_back(sys::utf8FromPath(std::filesystem::path(arguments.get()[index])));
    }
    return split;
}

// Each case is a whole command line, program first. The third mixes quotes and backslashes:
// "ends\" has no blank and goes out bare, while "ends with blank\" is quoted, so its last
// backslash must be doubled to keep the closing quote a delimiter. The fourth has letters outside
// ASCII and characters special to shells, which must come back as plain text.
TEST(WindowsCommandLine, EveryArgumentComesBackUnchanged) {
    const std::vector<std::vector<std::string>> cases = {
        {"C:\\Program Files\\page-removal.exe", "--remove", "5-8"},
        {"tool.exe", "", "two words", "tab\there", "line\nbreak"},
        {"tool.exe", "say \"hi\"", "\"", "\\\"", "ends\\", "ends with blank\\", "a\\\\b", "\\\\server\\share\\x"},
        {"tool.exe", "C:\\Отчёт\\café 📄.pdf", "$(touch pwned) `id` & | < > ^ %PATH%"},
    };
    for (const auto& arguments : cases) {
        // Names the case by its second argument when it fails, so every case needs at least two.
        SCOPED_TRACE(arguments[1]);
        EXPECT_EQ(splitAgain(sys::windowsCommandLine(arguments)), arguments);
    }
}

}  // namespace
