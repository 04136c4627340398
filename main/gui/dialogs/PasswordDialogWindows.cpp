// The password dialog on Windows: a modal dialog box of the system's own
// controls, built in memory (Windows has no ready-made prompt for a single
// password), with a masked edit field. The password goes from the field into
// a Secret; every copy on the way is wiped.

#include "gui/dialogs/PasswordDialog.h"

#include "system/SecureWipe.h"
#include "system/Utf8Path.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gui {

namespace {

constexpr WORD PASSWORD_FIELD = 100;
constexpr WORD PROMPT_TEXT = 101;

// The predefined window classes of a dialog template, by their atoms.
constexpr WORD BUTTON_CLASS = 0x0080;
constexpr WORD EDIT_CLASS = 0x0081;
constexpr WORD STATIC_CLASS = 0x0082;

std::wstring wide(const std::string& utf8) {
    return sys::pathFromUtf8(utf8).wstring();
}

// A dialog template in memory (DLGTEMPLATE and its DLGITEMTEMPLATEs): WORDs,
// with each item starting on a DWORD boundary.
class DialogTemplate {
public:
    // Sizes and positions are in dialog units.
    DialogTemplate(const std::wstring& title, short width, short height) {
        // DS_SHELLFONT: the font of the system's own dialogs.
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT | DS_CENTER;
        addDword(style);
        addDword(0);              // extended style
        itemCountAt = words.size();
        addWord(0);               // number of items, counted by addItem
        addWord(0);               // x
        addWord(0);               // y
        addWord(static_cast<WORD>(width));
        addWord(static_cast<WORD>(height));
        addWord(0);               // no menu
        addWord(0);               // the standard dialog class
        addText(title);
        addWord(8);               // the dialog font's size in points, and its name
        addText(L"MS Shell Dlg");
    }

    void addItem(WORD windowClass, WORD id, DWORD style, short x, short y, short width, short height,
                 const std::wstring& text) {
        while (words.size() % 2 != 0) {
            addWord(0);
        }
        addDword(style | WS_CHILD | WS_VISIBLE);
        addDword(0);  // extended style
        addWord(static_cast<WORD>(x));
        addWord(static_cast<WORD>(y));
        addWord(static_cast<WORD>(width));
        addWord(static_cast<WORD>(height));
        addWord(id);
        addWord(0xFFFF);  // a predefined class, by its atom
        addWord(windowClass);
        addText(text);
        addWord(0);  // no creation data
        ++words[itemCountAt];
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }

private:
    void addWord(WORD word) { words.push_back(word); }
    void addDword(DWORD value) {
        addWord(LOWORD(value));
        addWord(HIWORD(value));
    }
    void addText(const std::wstring& text) {
        for (const wchar_t character : text) {
            addWord(static_cast<WORD>(character));
        }
        addWord(0);
    }

    // DWORD-aligned, as the template must be.
    std::vector<WORD> words;
    std::size_t itemCountAt = 0;
};

struct DialogState {
    std::optional<sys::Secret> password;
    bool failed = false;
};

// The text of the password field, as UTF-8, into a Secret; the field is
// emptied, and the buffers on the way are wiped.
sys::Secret takePassword(HWND field) {
    std::vector<wchar_t> typed(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1);
    const int length = ::GetWindowTextW(field, typed.data(), static_cast<int>(typed.size()));
    ::SetWindowTextW(field, L"");
    std::vector<char> utf8(static_cast<std::size_t>(length) * 3 + 1);
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, typed.data(), length, utf8.data(),
                                            static_cast<int>(utf8.size()), nullptr, nullptr);
    sys::Secret password(std::string_view(utf8.data(), static_cast<std::size_t>(bytes > 0 ? bytes : 0)));
    sys::secureWipe(typed.data(), typed.size() * sizeof(wchar_t));
    sys::secureWipe(utf8.data(), utf8.size());
    return password;
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::SetFocus(::GetDlgItem(dialog, PASSWORD_FIELD));
        return FALSE;  // the focus is set
    case WM_COMMAND: {
        auto* state = reinterpret_cast<DialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        const WORD command = LOWORD(wParam);
        if (command == IDOK) {
            try {
                state->password = takePassword(::GetDlgItem(dialog, PASSWORD_FIELD));
            } catch (...) {
                state->failed = true;  // no exception crosses the system's call
            }
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (command == IDCANCEL) {
            ::SetDlgItemTextW(dialog, PASSWORD_FIELD, L"");
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

std::optional<sys::Secret> askPassword(const PasswordRequest& request) {
    DialogTemplate layout(wide(passwordDialogTitle(request)), 260, 90);
    layout.addItem(STATIC_CLASS, PROMPT_TEXT, SS_LEFT | SS_NOPREFIX, 10, 8, 240, 30,
                   wide(passwordDialogPrompt(request)));
    layout.addItem(EDIT_CLASS, PASSWORD_FIELD, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 42, 240, 14,
                   L"");
    layout.addItem(BUTTON_CLASS, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 146, 66, 50, 16, L"OK");
    layout.addItem(BUTTON_CLASS, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 200, 66, 50, 16, L"Cancel");

    DialogState state;
    // Modal over the tool's window, which is this thread's active window.
    const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), layout.get(), ::GetActiveWindow(),
                                                     dialogProcedure, reinterpret_cast<LPARAM>(&state));
    if (result == -1 || result == 0 || state.failed) {
        throw PasswordDialogUnavailable(messages::DialogTrouble::systemFailed);
    }
    if (result != IDOK) {
        return std::nullopt;
    }
    return std::move(state.password);
}

}  // namespace gui
