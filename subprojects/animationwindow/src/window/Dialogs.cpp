/*
 * Each call blocks until the user dismisses the box; once the window is destroyed, the box has a
 * null parent.
 */
#include "AnimationWindow.h"

#include <SDL.h>

namespace Vantor {

void AnimationWindow::show_info_dialog(const std::string& message) const {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Information", message.c_str(), window.get());
}

void AnimationWindow::show_error_dialog(const std::string& message) const {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), window.get());
}

}  // namespace Vantor
