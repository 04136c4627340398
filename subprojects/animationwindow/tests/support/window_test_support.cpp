/*
 * Reaches under the window under test straight into SDL: it finds the window by title, reads
 * pixels back from its renderer and puts made-up input into SDL's event queue. The push helpers
 * only queue an event; it has no effect until something takes it from the queue, so a test must
 * run frames afterwards. Pixels are read as ARGB8888, which lets both readers take a color apart
 * with the same shifts.
 */
#include "window_test_support.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace Vantor {

void PrintTo(const Color& color, std::ostream* out) {
    *out << "Color(" << int{color.redChannel} << ", " << int{color.greenChannel} << ", " << int{color.blueChannel}
         << ", " << int{color.alphaChannel} << ")";
}

}  // namespace Vantor

namespace Vantor::testing {

SDL_Window* sdlWindowTitled(const std::string& title) {
    SDL_Window* found = nullptr;
    // The scan goes on after a match: SDL numbers its windows upward, so the last match is the
    // newest one.
    for (std::uint32_t id = 1; id < (1u << 16); id++) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && title == SDL_GetWindowTitle(window)) {
            found = window;
        }
    }
    return found;
}

SDL_Renderer* rendererOfWindowTitled(const std::string& title) {
    SDL_Window* window = sdlWindowTitled(title);
    return window == nullptr ? nullptr : SDL_GetRenderer(window);
}

Color pixelAt(SDL_Renderer* renderer, int x, int y) {
    std::uint32_t argb = 0;
    const SDL_Rect probe{x, y, 1, 1};
    // A successful read has alpha 255, whatever the surface holds there.
    if (SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb) != 0) {
        return Color::transparent;
    }
    // The casts keep the low eight bits: 0xFF102030 becomes red 16, green 32, blue 48.
    return Color(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                 static_cast<std::uint8_t>(argb), 255);
}

int countPixels(SDL_Renderer* renderer, SDL_Rect area, Color color) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    // The fourth argument is a row's length in bytes, four per pixel. A failed read gives -1,
    // which no real count can be.
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) != 0) {
        return -1;
    }
    // Color(50, 50, 50) becomes 0x00323232, compared with each pixel once its alpha byte is masked
    // off.
    const std::uint32_t wanted = (std::uint32_t{color.redChannel} << 16) | (std::uint32_t{color.greenChannel} << 8) |
                                 std::uint32_t{color.blueChannel};
    int count = 0;
    for (std::uint32_t pixel : pixels) {
        count += (pixel & 0x00FFFFFFu) == wanted ? 1 : 0;
    }
    return count;
}

void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, bool repeat, SDL_Keymod modifiers) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = static_cast<Uint16>(modifiers);
    SDL_PushEvent(&event);
}

void pushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_PushEvent(&event);
}

void pushWheel(float preciseY, bool flipped) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.type = SDL_MOUSEWHEEL;
    // The whole-number field drops the fraction: a preciseY of 0.5 gives y 0.
    event.wheel.y = static_cast<Sint32>(preciseY);
    event.wheel.preciseY = preciseY;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

bool waitForQueuedEvent(Uint32 type) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        SDL_PumpEvents();
        // Peeking leaves the event queued for the window's own handling, and does not pump by
        // itself, hence the call above.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) {
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace Vantor::testing
