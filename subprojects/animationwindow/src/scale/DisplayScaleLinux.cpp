// The desktop's scale on X11: what GTK and Qt programs follow.
#ifndef _WIN32

#include "scale/DisplayScale.h"

#include <SDL.h>

#ifdef ANIMATIONWINDOW_HAS_X11
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace Vantor::internal {

namespace {

#ifdef ANIMATIONWINDOW_HAS_X11
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct DatabaseDestroyer {
    void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};

// Xft.dpi of the X server's resource database (xrdb), which desktops set to
// their scale times 96; read from a connection of its own, since SDL keeps
// its display to itself.
std::optional<float> xftDpiScale() {
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (videoDriver != nullptr && std::strcmp(videoDriver, "x11") != 0) {
        return std::nullopt;  // Wayland, or no display at all
    }
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return std::nullopt;
    }
    const char* resources = XResourceManagerString(display.get());
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    std::unique_ptr<_XrmHashBucketRec, DatabaseDestroyer> database(XrmGetStringDatabase(resources));
    if (!database) {
        return std::nullopt;
    }
    char* type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr) {
        return std::nullopt;
    }
    return scaleOfDpi(std::strtod(std::string(value.addr, value.size).c_str(), nullptr));
}
#else
std::optional<float> xftDpiScale() {
    return std::nullopt;
}
#endif

// GDK_SCALE: the whole-number scale a session gives GTK programs.
std::optional<float> gdkScale() {
    const char* text = std::getenv("GDK_SCALE");
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::optional<float> scale = parseScale(text);
    if (!scale || *scale < 1.0f) {
        return std::nullopt;
    }
    return scale;
}

}  // namespace

std::optional<float> platformDesktopScale(SDL_Window* /*window*/) {
    const std::optional<float> xft = xftDpiScale();
    const std::optional<float> gdk = gdkScale();
    if (xft && gdk) {
        // A session that sets both means one scale by them (GDK_SCALE for
        // the layout, Xft.dpi for text): the larger one.
        return std::max(*xft, *gdk);
    }
    return xft ? xft : gdk;
}

}  // namespace Vantor::internal

#endif
