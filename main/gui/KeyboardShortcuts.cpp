/*
 * Gathers shortcut chords as bits in one atomic word until the window asks for them. SDL calls
 * watch() for events as they arrive; it tests each with actionOf() and sets the matching bit in
 * `pending`. take() then empties the word and turns its bits back into actions, so repeated
 * presses between two calls merge into one.
 */
#include "gui/KeyboardShortcuts.h"

#include <SDL.h>

namespace gui {

namespace {

// The enumerator's value is the bit's position: Action::remove has value 2 and gives 1u << 2 = 4.
unsigned bitOf(KeyboardShortcuts::Action action) {
    return 1u << static_cast<unsigned>(action);
}

// The modifier of shortcuts on this platform, and the ones that make a chord
// something else (Ctrl+Shift+O, Ctrl+Alt+S).
#if defined(__APPLE__)
constexpr Uint16 SHORTCUT_MODIFIER = KMOD_GUI;
constexpr Uint16 OTHER_MODIFIERS = KMOD_CTRL | KMOD_SHIFT | KMOD_ALT;
#else
constexpr Uint16 SHORTCUT_MODIFIER = KMOD_CTRL;
constexpr Uint16 OTHER_MODIFIERS = KMOD_GUI | KMOD_SHIFT | KMOD_ALT;
#endif

}  // namespace

KeyboardShortcuts::KeyboardShortcuts() {
    SDL_AddEventWatch(&KeyboardShortcuts::watch, this);
}

KeyboardShortcuts::~KeyboardShortcuts() {
    // SDL finds the watch by function and pointer together, so both must equal those given on
    // adding.
    SDL_DelEventWatch(&KeyboardShortcuts::watch, this);
}

bool KeyboardShortcuts::actionOf(const SDL_Event& event, Action& action) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    const Uint16 modifiers = event.key.keysym.mod;
    // Num Lock and Caps Lock are in neither mask, so they don't block a shortcut.
    if ((modifiers & SHORTCUT_MODIFIER) == 0 || (modifiers & OTHER_MODIFIERS) != 0) {
        return false;
    }
    // By the key's meaning in the keyboard layout, as users read it off
    // their keys.
    switch (event.key.keysym.sym) {
    case SDLK_o:
        action = Action::chooseInputFile;
        return true;
    case SDLK_s:
        action = Action::chooseOutputFile;
        return true;
    case SDLK_r:
        action = Action::remove;
        return true;
    case SDLK_g:
        action = Action::allPages;
        return true;
    default:
        return false;
    }
}

int KeyboardShortcuts::watch(void* self, SDL_Event* event) {
    Action action{};
    if (actionOf(*event, action)) {
        static_cast<KeyboardShortcuts*>(self)->pending.fetch_or(bitOf(action));
    }
    return 0;
}

std::vector<KeyboardShortcuts::Action> KeyboardShortcuts::take() {
    // Reads and clears in one step; a bit set between a separate read and write would be lost.
    const unsigned taken = pending.exchange(0);
    std::vector<Action> actions;
    // An Action missing from this list would have its bit cleared without being reported.
    for (const Action action : {Action::chooseInputFile, Action::chooseOutputFile, Action::remove, Action::allPages}) {
        if ((taken & bitOf(action)) != 0) {
            actions.push_back(action);
        }
    }
    return actions;
}

}  // namespace gui
