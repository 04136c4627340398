/*
 * Feeds hand-made SDL key events to the shortcut lookup and checks which action, if any, each one
 * gives. No window or event queue is involved: one helper builds the event, another turns the
 * answer into an optional that can be compared directly.
 */
#include "gui/KeyboardShortcuts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Action = gui::KeyboardShortcuts::Action;

// The event starts zeroed, so fields not set here hold no stray values. A repeat of 0 means a
// first press.
SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

// The lookup reports success by its return value and the action through a reference. On failure
// the reference's value is dropped, so a placeholder action cannot pass for a result.
std::optional<Action> actionOf(const SDL_Event& event) {
    Action action{};
    return gui::KeyboardShortcuts::actionOf(event, action) ? std::optional<Action>(action) : std::nullopt;
}

#if defined(__APPLE__)
// The left-hand key is chosen because SDL gives the right-hand one the next higher bit: shifting
// by one turns KMOD_LGUI into KMOD_RGUI, and KMOD_LCTRL into KMOD_RCTRL.
constexpr Uint16 SHORTCUT = KMOD_LGUI;
#else
constexpr Uint16 SHORTCUT = KMOD_LCTRL;
#endif

TEST(KeyboardShortcuts, TheThreeChordsAreTheirActions) {
    EXPECT_EQ(actionOf(keyDown(SDLK_o, SHORTCUT)), Action::chooseInputFile);
    EXPECT_EQ(actionOf(keyDown(SDLK_s, SHORTCUT)), Action::chooseOutputFile);
    EXPECT_EQ(actionOf(keyDown(SDLK_r, SHORTCUT)), Action::remove);
    EXPECT_EQ(actionOf(keyDown(SDLK_g, SHORTCUT)), Action::allPages);
    // Either Ctrl key, with Caps Lock or Num Lock on.
    EXPECT_EQ(actionOf(keyDown(SDLK_r, (SHORTCUT << 1) | KMOD_CAPS | KMOD_NUM)), Action::remove);
}

TEST(KeyboardShortcuts, OtherKeysAndChordsAreNot) {
    EXPECT_EQ(actionOf(keyDown(SDLK_o, KMOD_NONE)), std::nullopt);  // typed into a field
    EXPECT_EQ(actionOf(keyDown(SDLK_o, SHORTCUT | KMOD_LSHIFT)), std::nullopt);
    EXPECT_EQ(actionOf(keyDown(SDLK_s, SHORTCUT | KMOD_LALT)), std::nullopt);
    EXPECT_EQ(actionOf(keyDown(SDLK_a, SHORTCUT)), std::nullopt);
    EXPECT_EQ(actionOf(keyDown(SDLK_TAB, SHORTCUT)), std::nullopt);  // the toolkit's focus key
    EXPECT_EQ(actionOf(keyDown(SDLK_r, SHORTCUT, 1)), std::nullopt);  // a repeat of a held key
    // Key and modifiers would match; just the type differs, so the release itself must be what is
    // refused.
    SDL_Event up = keyDown(SDLK_r, SHORTCUT);
    up.type = SDL_KEYUP;
    EXPECT_EQ(actionOf(up), std::nullopt);
}

}  // namespace
