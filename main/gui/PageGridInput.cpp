/*
 * Queues keys, left clicks and wheel turns from SDL for the page view. watch() drops whatever
 * arrives while `listening` is off, translates the rest into Event values and appends them under
 * the mutex; take() hands over the queue under the same mutex. The order of arrival is kept, which
 * matters because a click sets the page that a later Shift key extends from.
 */
#include "gui/PageGridInput.h"

#include <SDL.h>

#include <optional>
#include <utility>

namespace gui {

namespace {

std::optional<PageGridInput::Key> keyOf(SDL_Keycode code) {
    using Key = PageGridInput::Key;
    switch (code) {
    case SDLK_LEFT:
        return Key::left;
    case SDLK_RIGHT:
        return Key::right;
    case SDLK_UP:
        return Key::up;
    case SDLK_DOWN:
        return Key::down;
    case SDLK_PAGEUP:
        return Key::pageUp;
    case SDLK_PAGEDOWN:
        return Key::pageDown;
    case SDLK_HOME:
        return Key::home;
    case SDLK_END:
        return Key::end;
    case SDLK_SPACE:
        return Key::space;
    case SDLK_ESCAPE:
        return Key::escape;
    default:
        return std::nullopt;
    }
}

// Chords with these are the shortcuts', or the toolkit's (Ctrl+Tab).
constexpr Uint16 OTHER_MODIFIERS = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

}  // namespace

PageGridInput::PageGridInput() {
    SDL_AddEventWatch(&PageGridInput::watch, this);
}

PageGridInput::~PageGridInput() {
    SDL_DelEventWatch(&PageGridInput::watch, this);
}

void PageGridInput::listen(bool on) {
    // The flag goes down before the queue is emptied; the other way round, an event arriving in
    // between would wait for the next opening.
    listening = on;
    if (!on) {
        const std::lock_guard lock(mutex);
        events.clear();
    }
}

std::vector<PageGridInput::Event> PageGridInput::take() {
    const std::lock_guard lock(mutex);
    // Leaves an empty queue behind, so each event is handed out once.
    return std::exchange(events, {});
}

// SDL calls the watch on the thread that adds the event to its queue: the
// window's, as it pumps them. The modifiers are SDL's as of this event.
int PageGridInput::watch(void* self, SDL_Event* event) {
    auto& input = *static_cast<PageGridInput*>(self);
    if (!input.listening) {
        return 0;
    }
    Event seen;
    if (event->type == SDL_KEYDOWN) {
        const auto key = keyOf(event->key.keysym.sym);
        // Shift is not among OTHER_MODIFIERS, so it passes and is recorded below. `kind` needs no
        // setting, as it starts as Kind::key.
        if (!key || (event->key.keysym.mod & OTHER_MODIFIERS) != 0) {
            return 0;
        }
        seen.key = *key;
        seen.shift = (event->key.keysym.mod & KMOD_SHIFT) != 0;
    } else if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button == SDL_BUTTON_LEFT) {
        seen.kind = Event::Kind::click;
        // SDL's mouse button event carries no modifiers, unlike a key event, so the current state
        // is asked for.
        seen.shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        seen.x = event->button.x;
        seen.y = event->button.y;
    } else if (event->type == SDL_MOUSEWHEEL) {
        seen.kind = Event::Kind::wheel;
        // SDL reports a flipped wheel with its sign reversed; a preciseY of -1 then becomes 1, one
        // row up.
        seen.wheel = event->wheel.preciseY * (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
    } else {
        return 0;
    }
    const std::lock_guard lock(input.mutex);
    input.events.push_back(seen);
    return 0;
}

}  // namespace gui
