// The desktop's scale on Windows: the DPI of the monitor a window is on.
// A program sees its monitor's real DPI only when it declares itself aware
// of it (in its manifest, or through SDL's hint before SDL starts); Windows
// tells any other program 96 and stretches its windows as bitmaps.
#ifdef _WIN32

#include "scale/DisplayScale.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <windows.h>

namespace Vantor::internal {

namespace {

// GetDpiForWindow and GetDpiForSystem exist from Windows 10 (1607) on; older
// systems tell the screen's DPI through a device context.
using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();

template <typename Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                             : nullptr;
}

HWND windowHandle(SDL_Window* window) {
    if (window == nullptr) {
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE ? info.info.win.window : nullptr;
}

}  // namespace

std::optional<float> platformDesktopScale(SDL_Window* window) {
    UINT dpi = 0;
    if (HWND handle = windowHandle(window); handle != nullptr) {
        if (const auto forWindow = user32Function<DpiForWindow>("GetDpiForWindow")) {
            dpi = forWindow(handle);
        }
    }
    if (dpi == 0) {
        if (const auto forSystem = user32Function<DpiForSystem>("GetDpiForSystem")) {
            dpi = forSystem();
        }
    }
    if (dpi == 0) {
        if (HDC screen = GetDC(nullptr); screen != nullptr) {
            dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
            ReleaseDC(nullptr, screen);
        }
    }
    return scaleOfDpi(static_cast<double>(dpi));
}

}  // namespace Vantor::internal

#endif
