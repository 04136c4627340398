#include "tests/support/DesktopInput.h"

#include "tests/support/Desktop.h"

#include <cstdio>
#include <vector>

namespace desktop {

void clickAt(int x, int y) {
    // No --sync: it never returns when the pointer is at the point already.
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void typeIntoGtk(const std::string& text) {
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
