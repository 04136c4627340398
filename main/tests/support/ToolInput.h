#pragma once

// Input to the real page-removal program, as a user gives it: clicks on its
// buttons until it takes them, and keys typed into its fields, held down as
// people type or sent back to back as `xdotool key` sends them.

#include "tests/support/Desktop.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tool {

using namespace std::chrono_literals;

// Clicks a button until the tool takes the click: the button shows itself
// held down (it stays so while its callback blocks in a dialog) or
// `tookEffect` says the click was seen.
// A click is made only when the tool reads its events: one made while the
// tool still waits for a dialog program whose window has gone would be acted
// on only later, and a second one then would press the button twice. SDL
// drops a click that it handles within 10 ms of a change of the keyboard
// focus, as when a dialog has just gone; such a click is made again once the
// tool has read it without effect.
inline bool pressButton(ScreenPoint button, const std::function<bool()>& tookEffect) {
    const auto shown = [&] { return buttonColour(button) == BUTTON_HELD || tookEffect(); };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!waitUntilToolReadsEvents(shown)) {
            ADD_FAILURE() << "the tool reads no input (before a click on the button at " << button.x << ", "
                          << button.y << ")";
            return false;
        }
        if (shown()) {
            return true;  // an earlier click, acted on late
        }
        desktop::clickAt(button.x, button.y);
        if (desktop::waitUntil(shown, 2s)) {
            return true;
        }
    }
    ADD_FAILURE() << "the button at " << button.x << ", " << button.y << " did not take a click";
    return false;
}

// Waits until the tool runs frames again after the callback of `button`
// returned: the button is drawn released. Only a new frame shows that: a
// dialog that covered the window leaves its own pixels there until the tool
// draws again, and a dialog program may still be running, with the tool
// waiting for it, after its window has gone.
inline bool waitUntilBack(ScreenPoint button) {
    const bool back = desktop::waitUntil(
        [button] {
            const std::uint32_t colour = buttonColour(button);
            return colour == BUTTON_IDLE || colour == BUTTON_HOVERED;
        },
        // Generous: under the sanitizers on a busy machine, the dialog
        // program's exit and the tool's next frame have taken over 10 s.
        30s);
    if (!back) {
        ADD_FAILURE() << "the tool did not come back from the callback of the button at " << button.x << ", "
                      << button.y;
    }
    return back;
}

// How keys reach a field: each held down until the tool has seen it, as
// people type; or as `xdotool key` sends them, every press and release back
// to back, so that they arrive within a frame of the tool.
enum class Keying { held, instant };

// Waits until the tool has read its input twice since this call: what was
// sent before is in its hands and has been through a frame of it. Ends
// early when `stopEarly` says so (as when the input opened a dialog, in
// which the tool waits and reads nothing).
inline void waitUntilToolHasSeenInput(const std::function<bool()>& stopEarly = [] { return false; }) {
    for (int reads = 0; reads < 2 && !stopEarly(); ++reads) {
        if (!waitUntilToolReadsEvents(stopEarly)) {
            ADD_FAILURE() << "the tool reads no input";
            return;
        }
    }
}

// Holds a chord's keys ("ctrl+Tab": ctrl, then Tab) down until the tool has
// seen them, then lets them go in the reverse order. However long that
// takes on a busy machine, the test's X server repeats no key meanwhile.
inline void holdKeysUntilSeen(const std::string& chord, const std::function<bool()>& stopEarly = [] { return false; }) {
    desktop::run({"xset", "r", "off"});
    std::vector<std::string> keys;
    for (std::size_t start = 0;;) {
        const std::size_t plus = chord.find('+', start);
        keys.push_back(chord.substr(start, plus - start));
        if (plus == std::string::npos) {
            break;
        }
        start = plus + 1;
    }
    for (const std::string& key : keys) {
        desktop::run({"xdotool", "keydown", key});
    }
    waitUntilToolHasSeenInput(stopEarly);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        desktop::run({"xdotool", "keyup", *key});
    }
}

// Clicks into a field and types keys there (xdotool key names, chords with
// "+"). The tool acts on keys in the order they came, so a click made after
// them (on "Remove") is seen after them.
inline void editField(ScreenPoint field, const std::vector<std::string>& keys, Keying keying = Keying::held) {
    // A click puts the text cursor into the field, which shows. A dropped
    // click (see pressButton) shows nothing and is made again; as there, a
    // click waits until the tool reads its input, so that no second click
    // joins a first one that is still on its way (two would select a word).
    bool focused = false;
    for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
        if (!waitUntilToolReadsEvents([] { return false; })) {
            ADD_FAILURE() << "the tool reads no input (before a click into the field at " << field.x << ", "
                          << field.y << ")";
            return;
        }
        const auto before = fieldPixels(field);
        desktop::clickAt(field.x, field.y);
        focused = desktop::waitUntil([&] { return fieldPixels(field) != before; }, 2s);
    }
    if (!focused) {
        ADD_FAILURE() << "the field at " << field.x << ", " << field.y << " does not take clicks";
        return;
    }
    if (keying == Keying::instant) {
        std::vector<std::string> command = {"xdotool", "key", "--delay", "0"};
        command.insert(command.end(), keys.begin(), keys.end());
        desktop::run(command);
        return;
    }
    for (const std::string& key : keys) {
        holdKeysUntilSeen(key);
    }
}

}  // namespace tool
