#pragma once

// A user's pointer and keyboard on the X desktop of a GUI test, by xdotool.

#include "tests/support/Desktop.h"

#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

// Moves the pointer to a point of the screen and clicks the left button.
inline void clickAt(int x, int y) {
    // No --sync: it never returns when the pointer is at the point already.
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

// Types UTF-8 text into the focused GTK window. xdotool types a letter outside
// its keymap by remapping a spare key, which GTK may read with the old
// mapping when it is busy (and upper-case ones come out in lower case);
// such letters go through GTK's own Unicode entry instead: ctrl+shift+u, the
// code point in hex, space.
inline void typeIntoGtk(const std::string& text) {
    std::string ascii;
    const auto flushAscii = [&] {
        if (!ascii.empty()) {
            run({"xdotool", "type", "--delay", "15", ascii});
            ascii.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ascii += text[at++];
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned codePoint = lead & (0x7F >> length);
        for (int i = 1; i < length && at + static_cast<std::size_t>(i) < text.size(); ++i) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
        }
        at += static_cast<std::size_t>(length);
        flushAscii();
        std::vector<std::string> keys = {"xdotool", "key", "--delay", "15", "ctrl+shift+u"};
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", codePoint);
        for (const char* digit = hex; *digit != '\0'; ++digit) {
            keys.emplace_back(1, *digit);
        }
        keys.push_back("space");
        run(keys);
    }
    flushAscii();
}

}  // namespace desktop
