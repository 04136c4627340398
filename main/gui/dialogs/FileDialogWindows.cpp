// The file dialogs on Windows: the system's common item dialogs
// (IFileOpenDialog, IFileSaveDialog), modal over the window that is active,
// file names in UTF-16 throughout.

#include "gui/dialogs/FileDialog.h"

#include "system/Utf8Path.h"

#include <windows.h>

#include <objbase.h>
#include <shobjidl.h>

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace gui {

namespace {

enum class DialogMode { open, save };

std::wstring wide(const std::string& utf8) {
    return sys::pathFromUtf8(utf8).wstring();
}

// COM for the dialog's thread, as long as the dialog is shown. A thread on
// which COM was set up otherwise (multithreaded) still shows the dialog.
class ComForThisThread {
public:
    ComForThisThread() : result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComForThisThread() {
        if (SUCCEEDED(result)) {
            ::CoUninitialize();
        }
    }
    ComForThisThread(const ComForThisThread&) = delete;
    ComForThisThread& operator=(const ComForThisThread&) = delete;

private:
    HRESULT result;
};

// Releases a COM interface once.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface* operator->() const { return pointer; }
    Interface* get() const { return pointer; }
    Interface** out() { return &pointer; }
    explicit operator bool() const { return pointer != nullptr; }

private:
    Interface* pointer = nullptr;
};

// Frees a string that COM allocated.
class ComString {
public:
    ComString() = default;
    ~ComString() { ::CoTaskMemFree(text); }
    ComString(const ComString&) = delete;
    ComString& operator=(const ComString&) = delete;
    PWSTR* out() { return &text; }
    const wchar_t* get() const { return text; }

private:
    PWSTR text = nullptr;
};

void check(HRESULT result) {
    if (FAILED(result)) {
        throw FileDialogUnavailable(messages::DialogTrouble::systemFailed);
    }
}

// "*.pdf;*.PDF" from {"*.pdf", "*.PDF"}.
std::wstring joinedPatterns(const std::vector<std::string>& patterns) {
    std::wstring joined;
    for (const std::string& pattern : patterns) {
        joined += (joined.empty() ? L"" : L";") + wide(pattern);
    }
    return joined;
}

// Opens the dialog in the folder of the default path, with the file name it
// names (if it names a file) filled in.
void startAt(IFileDialog& dialog, const std::string& defaultPath) {
    if (defaultPath.empty()) {
        return;
    }
    const std::filesystem::path path = sys::pathFromUtf8(defaultPath);
    std::error_code error;
    const bool isFolder = std::filesystem::is_directory(path, error);
    const std::filesystem::path folder = isFolder ? path : path.parent_path();
    ComPointer<IShellItem> item;
    if (!folder.empty() &&
        SUCCEEDED(::SHCreateItemFromParsingName(std::filesystem::absolute(folder, error).c_str(), nullptr,
                                                IID_PPV_ARGS(item.out())))) {
        dialog.SetFolder(item.get());
    }
    if (!isFolder && !path.filename().empty()) {
        dialog.SetFileName(path.filename().c_str());
    }
}

std::optional<std::filesystem::path> showDialog(DialogMode mode, const FileDialogRequest& request) {
    ComForThisThread com;
    ComPointer<IFileDialog> dialog;
    check(mode == DialogMode::open
              ? ::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()))
              : ::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out())));

    FILEOPENDIALOGOPTIONS options = 0;
    check(dialog->GetOptions(&options));
    // Files of the file system only; an open dialog takes existing files, a
    // save dialog asks before it returns a file that exists.
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR;
    options |= mode == DialogMode::open ? FOS_FILEMUSTEXIST : FOS_OVERWRITEPROMPT;
    check(dialog->SetOptions(options));
    check(dialog->SetTitle(wide(request.title).c_str()));

    const std::wstring description = wide(request.filter.description);
    const std::wstring patterns = joinedPatterns(request.filter.patterns);
    if (!request.filter.patterns.empty()) {
        const COMDLG_FILTERSPEC filter{description.c_str(), patterns.c_str()};
        check(dialog->SetFileTypes(1, &filter));
        check(dialog->SetFileTypeIndex(1));
        // A name typed without an extension gets the filter's, as Windows
        // programs do ("out" is saved as "out.pdf").
        const std::string& first = request.filter.patterns.front();
        if (mode == DialogMode::save && first.rfind("*.", 0) == 0 && first.find_first_of("*?", 2) == std::string::npos) {
            dialog->SetDefaultExtension(wide(first.substr(2)).c_str());
        }
    }
    startAt(*dialog.get(), request.defaultPath);

    // Modal over the tool's window, which is this thread's active window.
    const HRESULT shown = dialog->Show(::GetActiveWindow());
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return std::nullopt;
    }
    check(shown);
    ComPointer<IShellItem> chosen;
    check(dialog->GetResult(chosen.out()));
    ComString path;
    check(chosen->GetDisplayName(SIGDN_FILESYSPATH, path.out()));
    return std::filesystem::path(path.get());
}

}  // namespace

std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request) {
    return showDialog(DialogMode::open, request);
}

std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request) {
    return showDialog(DialogMode::save, request);
}

}  // namespace gui
