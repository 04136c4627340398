/*
 * Plays the user for widget tests: input is pushed as SDL events or sent by xdotool, and each
 * action then runs frames so that the window takes it in. All of them advance the window through
 * frames(), which clears the background before each frame. For real keys, sendKeys builds the
 * command, runs frames while xdotool works on another thread, then goes on until the window is
 * quiet.
 */
#include "widget_test_driver.h"

#include "AnimationWindow.h"
#include "Color.h"
#include "ShellOutput.h"
#include "widgets/TextInputLimit.h"
#include "window_test_support.h"

#include <chrono>
#include <cstring>
#include <future>

namespace Vantor::testing {

const char* keyingName(Keying keying) {
    return keying == Keying::held ? "Held" : "Instant";
}

std::string xdotoolArguments(const std::vector<std::string>& keys, Keying keying) {
    std::string arguments = keying == Keying::instant ? "key --delay 0" : "";
    for (const std::string& key : keys) {
        // For the keys a and b, instant gives "key --delay 0 a b", one command for the whole
        // sequence, while held gives a keydown, sleep and keyup for a and then the same for b.
        arguments += keying == Keying::instant ? " " + key : " keydown " + key + " sleep 0.06 keyup " + key;
    }
    return arguments;
}

WidgetDriver::WidgetDriver(AnimationWindow& window, const std::string& title)
    : window(window), sdlWindow(sdlWindowTitled(title)) {}

void WidgetDriver::frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        window.setBackgroundColor(Color::white);
        window.next_frame();
    }
}

void WidgetDriver::click(Point at) {
    // This runs a frame of its own, so the pointer is already in place when the button events are
    // pumped.
    movePointer(at);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    frames(1);
}

void WidgetDriver::movePointer(Point at) {
    SDL_WarpMouseInWindow(sdlWindow, at.x, at.y);
    frames(1);  // lets SDL see the pointer enter the window
}

void WidgetDriver::type(const std::string& utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(sdlWindow);
    // The event was zeroed and the last byte is never written, so the text stays terminated;
    // longer text is cut.
    std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
    SDL_PushEvent(&event);
    frames(1);
}

void WidgetDriver::press(SDL_Scancode key, SDL_Keymod modifiers) {
    pushKey(SDL_KEYDOWN, SDL_GetKeyFromScancode(key), key, false, modifiers);
    frames(1);
    pushKey(SDL_KEYUP, SDL_GetKeyFromScancode(key), key);
    frames(1);
}

void WidgetDriver::framesDuring(const std::string& xdotoolArguments) {
    auto sending = std::async(std::launch::async,
                              [xdotoolArguments] { return shellOutput("xdotool " + xdotoolArguments); });
    // At least one frame runs, even if xdotool has already finished.
    do {
        frames(1);
    } while (sending.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
}

void WidgetDriver::sendKeys(const std::vector<std::string>& keys, Keying keying) {
    framesDuring(xdotoolArguments(keys, keying));
    framesUntilSettled();
}

void WidgetDriver::framesUntilSettled() {
    int quietFrames = 0;
    for (int frame = 0; frame < 1000 && quietFrames < 10; ++frame) {
        frames(1);
        // Pending input restarts the count, so only an unbroken run of 10 quiet frames ends the
        // loop early.
        quietFrames = window.has_pending_input() ? 0 : quietFrames + 1;
    }
}

FiringEveryFrame::FiringEveryFrame(Point position) : field(position, 100, 30, "") {
    field.setCallback([this] {
        ++fires;
        // After disarm() a text already set can still fire once, but it is not refilled, so the
        // chain ends there.
        if (armed) {
            arm();
        }
    });
}

void FiringEveryFrame::arm() {
    armed = true;
    field.setText(std::string(internal::TEXT_INPUT_CHARACTER_LIMIT, 'x'));
}

}  // namespace Vantor::testing
