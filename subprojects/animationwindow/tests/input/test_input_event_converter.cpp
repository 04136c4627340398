// SDL's key, button and wheel events as the toolkit's input events.
#include "InputEvent.h"
#include "input/InputEventConverter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Vantor::InputEvent;
using Vantor::KeyModifiers;
using Vantor::MouseButton;
using Vantor::Point;
using Vantor::internal::inputEventOf;
using Vantor::internal::keyModifiersOf;
using Kind = InputEvent::Kind;

// Everything not set here stays zero, the scancode included, so a test that expects a certain
// KeyboardKey shows that the conversion goes by the keycode in keysym.sym. The modifiers travel in
// the event itself, as SDL sends them with each key.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 modifiers, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

// Left and right bits of a pair fold into one flag, and the lock bits are dropped: KMOD_RCTRL with
// caps and num lock gives plain ctrl, and the three locks alone give no modifier at all.
TEST(InputEventConversion, EitherKeyOfAPairIsItsModifierAndTheLocksAreNone) {
    const struct {
        Uint16 sdl;
        KeyModifiers modifiers;
    } cases[] = {
        {KMOD_NONE, {}},
        {KMOD_LCTRL, {.ctrl = true}},
        {KMOD_RCTRL | KMOD_CAPS | KMOD_NUM, {.ctrl = true}},
        {KMOD_CAPS | KMOD_NUM | KMOD_SCROLL, {}},
        {KMOD_LSHIFT | KMOD_RALT, {.shift = true, .alt = true}},
        {KMOD_RSHIFT | KMOD_LCTRL | KMOD_LALT, {.shift = true, .ctrl = true, .alt = true}},
        {KMOD_LGUI, {.system = true}},
        {KMOD_RGUI | KMOD_RCTRL, {.ctrl = true, .system = true}},
    };
    // Each mask is checked twice: directly through keyModifiersOf, then as the modifiers of a key
    // press. The press is converted with shift and alt passed as held, yet the KMOD_NONE row must
    // still come out with none.
    for (const auto& [sdl, modifiers] : cases) {
        EXPECT_EQ(keyModifiersOf(sdl), modifiers) << "SDL modifiers " << sdl;
        // A key event carries its own; what was held before does not count.
        const std::optional<InputEvent> down =
            inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_o, sdl), {.shift = true, .alt = true}, 1.0f);
        // Stops the test on an empty optional, since reading through it below would be undefined.
        ASSERT_TRUE(down.has_value());
        EXPECT_EQ(down->modifiers, modifiers) << "SDL modifiers " << sdl;
    }
}

TEST(InputEventConversion, KeysAreNamedByTheirKeycodeWithTheirRepeatFlag) {
    const std::optional<InputEvent> press = inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_g, KMOD_LCTRL), {}, 2.0f);
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->kind, Kind::keyDown);
    EXPECT_EQ(press->key, KeyboardKey::G);
    EXPECT_FALSE(press->repeat);
    const std::optional<InputEvent> repeat = inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, 1), {}, 1.0f);
    ASSERT_TRUE(repeat.has_value());
    EXPECT_EQ(repeat->key, KeyboardKey::RIGHT);
    EXPECT_TRUE(repeat->repeat);
    // A key without a KeyboardKey of its own still yields an event, with UNKNOWN as its key,
    // rather than an empty result. The repeat count is set to 1 here on purpose, to show that a
    // release drops it.
    const std::optional<InputEvent> release = inputEventOf(keyEvent(SDL_KEYUP, SDLK_HELP, KMOD_NONE, 1), {}, 1.0f);
    ASSERT_TRUE(release.has_value());
    EXPECT_EQ(release->kind, Kind::keyUp);
    EXPECT_EQ(release->key, KeyboardKey::UNKNOWN);
    EXPECT_FALSE(release->repeat) << "only presses repeat";
}

// Pixel positions are divided by the display scale and the fraction is cut off, not rounded: 301 /
// 2 = 150.5 gives 150, and 151 / 1.25 = 120.8 gives 120.
TEST(InputEventConversion, ButtonsGetTheHeldModifiersAndALayoutPosition) {
    const struct {
        Uint8 sdlButton;
        MouseButton button;
        float scale;
        Point position;
    } cases[] = {
        {SDL_BUTTON_LEFT, MouseButton::left, 1.0f, {301, 151}},
        {SDL_BUTTON_RIGHT, MouseButton::right, 2.0f, {150, 75}},
        {SDL_BUTTON_MIDDLE, MouseButton::middle, 1.5f, {200, 100}},
        {SDL_BUTTON_X1, MouseButton::other, 1.25f, {240, 120}},
    };
    for (const auto& [sdlButton, button, scale, position] : cases) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = sdlButton;
            event.button.x = 301;
            event.button.y = 151;
            // SDL's button events have no modifier field, so unlike with keys the held modifiers
            // passed in are the ones the result must carry.
            const std::optional<InputEvent> seen = inputEventOf(event, {.shift = true}, scale);
            ASSERT_TRUE(seen.has_value());
            EXPECT_EQ(seen->kind, type == SDL_MOUSEBUTTONDOWN ? Kind::buttonDown : Kind::buttonUp);
            EXPECT_EQ(seen->button, button);
            EXPECT_EQ(seen->position.x, position.x) << "at scale " << scale;
            EXPECT_EQ(seen->position.y, position.y) << "at scale " << scale;
            EXPECT_EQ(seen->modifiers, KeyModifiers{.shift = true});
        }
    }
}

TEST(InputEventConversion, TheWheelTellsItsOwnDirectionAndFractions) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 1;
    // Differs from the whole-notch y above, so that the expected 1.5 can only come from the
    // precise value. The scale of 2 must leave it alone, as notches are not pixels.
    event.wheel.preciseY = 1.5f;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    std::optional<InputEvent> seen = inputEventOf(event, {.ctrl = true}, 2.0f);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->kind, Kind::wheel);
    EXPECT_FLOAT_EQ(seen->wheel, 1.5f);
    EXPECT_EQ(seen->modifiers, KeyModifiers{.ctrl = true});
    // Only the direction changes and preciseY stays 1.5, so the sign must turn: 1.5 becomes -1.5.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    seen = inputEventOf(event, {}, 1.0f);
    ASSERT_TRUE(seen.has_value());
    EXPECT_FLOAT_EQ(seen->wheel, -1.5f) << "natural scrolling undone";
}

// An empty optional marks an event that is no key, button or wheel input. Only the type is filled
// in, so the answer has to rest on it alone; the drop event's file pointer, for one, is null.
TEST(InputEventConversion, OtherEventsAreNone) {
    for (const Uint32 type : {SDL_TEXTINPUT, SDL_MOUSEMOTION, SDL_WINDOWEVENT, SDL_QUIT, SDL_DROPFILE}) {
        SDL_Event event{};
        event.type = type;
        EXPECT_FALSE(inputEventOf(event, {}, 1.0f).has_value()) << "event type " << type;
    }
}

}  // namespace
