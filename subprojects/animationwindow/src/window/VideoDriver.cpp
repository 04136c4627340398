// Which of SDL's video drivers the windows are shown by.
#include "AnimationWindow.h"

#include <SDL.h>

#include <string_view>

namespace Vantor {

bool AnimationWindow::is_headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;  // no video yet
    }
    const std::string_view name(driver);
    return name == "offscreen" || name == "dummy";
}

}  // namespace Vantor
