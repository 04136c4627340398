/*
 * Checks which input events count as shortcuts, first one event at a time through actionOf, then a
 * whole frame's events through pressedIn. An event counts only as a fresh key press with exactly
 * the platform's shortcut modifier held. The helpers build events around that modifier, so the
 * same expectations hold on every platform.
 */
#include "gui/KeyboardShortcuts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Action = gui::KeyboardShortcuts::Action;
using Vantor::InputEvent;
using Vantor::KeyModifiers;

InputEvent keyDown(KeyboardKey key, KeyModifiers modifiers, bool repeat = false) {
    return {.kind = InputEvent::Kind::keyDown, .modifiers = modifiers, .key = key, .repeat = repeat};
}

std::optional<Action> actionOf(const InputEvent& event) {
    return gui::KeyboardShortcuts::actionOf(event);
}

#if defined(__APPLE__)
// The system key takes the place of Ctrl on Apple platforms; the tests name neither and use
// SHORTCUT.
constexpr KeyModifiers SHORTCUT{.system = true};
#else
constexpr KeyModifiers SHORTCUT{.ctrl = true};
#endif

// Adds modifiers to the shortcut's own, field by field, so a test can hold one key too many
// without knowing which platform it runs on.
KeyModifiers shortcutAnd(KeyModifiers more) {
    KeyModifiers both = SHORTCUT;
    both.shift = both.shift || more.shift;
    both.ctrl = both.ctrl || more.ctrl;
    both.alt = both.alt || more.alt;
    both.system = both.system || more.system;
    return both;
}

TEST(KeyboardShortcuts, TheFourChordsAreTheirActions) {
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::O, SHORTCUT)), Action::chooseInputFile);
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::S, SHORTCUT)), Action::chooseOutputFile);
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::R, SHORTCUT)), Action::remove);
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::G, SHORTCUT)), Action::allPages);
}

TEST(KeyboardShortcuts, OtherKeysAndChordsAreNot) {
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::O, {})), std::nullopt);  // typed into a field
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::O, shortcutAnd({.shift = true}))), std::nullopt);
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::S, shortcutAnd({.alt = true}))), std::nullopt);
    // One of these two is already the shortcut's modifier, so on either platform exactly one extra
    // key is held.
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::R, shortcutAnd({.ctrl = true, .system = true}))), std::nullopt);
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::A, SHORTCUT)), std::nullopt);
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::TAB, SHORTCUT)), std::nullopt);  // the toolkit's focus key
    EXPECT_EQ(actionOf(keyDown(KeyboardKey::R, SHORTCUT, true)), std::nullopt);  // a repeat of a held key
    InputEvent up = keyDown(KeyboardKey::R, SHORTCUT);
    up.kind = InputEvent::Kind::keyUp;
    EXPECT_EQ(actionOf(up), std::nullopt);
    EXPECT_EQ(actionOf({.kind = InputEvent::Kind::buttonDown, .modifiers = SHORTCUT}), std::nullopt);
}

TEST(KeyboardShortcuts, AFramesPressesCountOnceEachInTheOrderOfTheActions) {
    // R is pressed before O, yet the result lists chooseInputFile first: the order is that of the
    // actions, not of the events. The second fresh R adds nothing, and G without the modifier is
    // plain typing.
    const std::vector<InputEvent> frame{
        keyDown(KeyboardKey::LEFT_CTRL, SHORTCUT), keyDown(KeyboardKey::R, SHORTCUT),
        keyDown(KeyboardKey::R, SHORTCUT, true),   keyDown(KeyboardKey::O, SHORTCUT),
        keyDown(KeyboardKey::R, SHORTCUT),         keyDown(KeyboardKey::G, {}),
    };
    EXPECT_EQ(gui::KeyboardShortcuts().pressedIn(frame), (std::vector<Action>{Action::chooseInputFile, Action::remove}));
    EXPECT_TRUE(gui::KeyboardShortcuts().pressedIn({}).empty());
}

}  // namespace
