// What the Windows tests cannot see through the X server: the texts and the
// kinds of the controls of a window of the program under test (its message
// boxes and dialogs), asked of Windows itself, from another process.
//   window_probe_windows texts TITLE   one line per control: class, tab, text;
//                                      a masked edit field's text is
//                                      "(masked)"
//   window_probe_windows close TITLE   asks the window to close (WM_CLOSE)
// TITLE is the window's exact title (UTF-8). Exit status 1 when no window of
// this process's desktop has that title.

#include <windows.h>

#include <algorithm>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                          nullptr);
    return bytes;
}

// The text the control holds now. GetWindowTextW would answer, for a
// control of another process, the text it was made with, not what has been
// typed into it since: the control is asked itself.
std::wstring windowText(HWND window) {
    constexpr UINT TIMEOUT_MS = 2000;
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, TIMEOUT_MS, &length)) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                               SMTO_ABORTIFHUNG, TIMEOUT_MS, &copied)) {
        return {};
    }
    text.resize(std::min(static_cast<std::size_t>(copied), text.size() - 1));
    return text;
}

BOOL CALLBACK printControl(HWND control, LPARAM) {
    wchar_t className[64] = {};
    ::GetClassNameW(control, className, 64);
    const bool masked = ::lstrcmpiW(className, L"Edit") == 0 && (::GetWindowLongW(control, GWL_STYLE) & ES_PASSWORD);
    const std::string text = masked ? "(masked)" : utf8(windowText(control));
    std::printf("%s\t%s\n", utf8(className).c_str(), text.c_str());
    return TRUE;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        std::fputs("usage: window_probe_windows texts|close TITLE\n", stderr);
        return 2;
    }
    const std::wstring action = arguments[1];
    const HWND window = ::FindWindowW(nullptr, arguments[2]);
    if (window == nullptr) {
        return 1;
    }
    if (action == L"texts") {
        ::EnumChildWindows(window, printControl, 0);
    } else if (action == L"close") {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
