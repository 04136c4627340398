#include "system/ConfigFolder.h"

#include <windows.h>

#include <shlobj.h>

namespace sys {

// The roaming application data folder (%APPDATA%), as the shell knows it.
std::filesystem::path userConfigFolder() {
    PWSTR folder = nullptr;
    const HRESULT found = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
    std::filesystem::path path;
    if (SUCCEEDED(found) && folder != nullptr) {
        path = std::filesystem::path(folder) / L"page-removal";
    }
    ::CoTaskMemFree(folder);
    return path;
}

}  // namespace sys
