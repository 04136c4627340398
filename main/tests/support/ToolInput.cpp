#include "tests/support/ToolInput.h"

#include "tests/support/Desktop.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace tool {

using namespace std::chrono_literals;

bool pressButton(ScreenPoint button, const std::function<bool()>& tookEffect) {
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

bool waitUntilBack(ScreenPoint button) {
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

void waitUntilToolHasSeenInput(const std::function<bool()>& stopEarly) {
    for (int reads = 0; reads < 2 && !stopEarly(); ++reads) {
        if (!waitUntilToolReadsEvents(stopEarly)) {
            ADD_FAILURE() << "the tool reads no input";
            return;
        }
    }
}

void holdKeysUntilSeen(const std::string& chord, const std::function<bool()>& stopEarly) {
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

void editField(ScreenPoint field, const std::vector<std::string>& keys, Keying keying) {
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
