#pragma once

#include <string>

struct SDL_Window;

namespace Vantor::internal {

// The system's message box, over `parent` (null: none), until the user
// dismisses it.
void showInfoDialog(SDL_Window* parent, const std::string& message);
void showErrorDialog(SDL_Window* parent, const std::string& message);

}  // namespace Vantor::internal
