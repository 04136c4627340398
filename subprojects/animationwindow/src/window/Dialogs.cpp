#include "window/Dialogs.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#endif

namespace Vantor::internal {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// On X11, SDL shows a message box from a forked child. The allocator of
// AddressSanitizer (as GCC 12 ships it) does not guard its locks across a
// fork: when another thread allocates at that moment, the child inherits
// a lock that nobody will ever release and hangs at its first allocation,
// and the program waits for it for good. In a build with that sanitizer, a
// fork asked for while a box is being shown fails instead, and SDL then
// shows the box in this process (as it does whenever fork fails).
std::atomic<int> boxesBeingShown{0};

struct ShowingMessageBox {
    ShowingMessageBox() { ++boxesBeingShown; }
    ~ShowingMessageBox() { --boxesBeingShown; }
    ShowingMessageBox(const ShowingMessageBox&) = delete;
    ShowingMessageBox& operator=(const ShowingMessageBox&) = delete;
};
#else
struct ShowingMessageBox {};
#endif

void showMessageBox(Uint32 kind, const char* title, const std::string& message, SDL_Window* parent) {
    [[maybe_unused]] const ShowingMessageBox showing;
    SDL_ShowSimpleMessageBox(kind, title, message.c_str(), parent);
}

}  // namespace

void showInfoDialog(SDL_Window* parent, const std::string& message) {
    showMessageBox(SDL_MESSAGEBOX_INFORMATION, "Information", message, parent);
}

void showErrorDialog(SDL_Window* parent, const std::string& message) {
    showMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message, parent);
}

}  // namespace Vantor::internal

#if defined(__SANITIZE_ADDRESS__)
// Takes the place of the C library's fork for the whole program (SDL's call
// included); any fork outside a message box is the C library's own.
extern "C" pid_t fork() {
    if (Vantor::internal::boxesBeingShown.load() > 0) {
        errno = EAGAIN;
        return -1;
    }
    using Fork = pid_t (*)();
    static const Fork libraryFork = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
    return libraryFork();
}
#endif
