/*
 * Turns SDL's keycode for a key event into the toolkit's own key name by one stateless lookup. The
 * window's pump_events() calls it for key down and key up alike and records the result as held,
 * pressed or released, so a press and its release have to give the same name or the key would stay
 * held. Character keys are matched by their character, the others by SDL's named codes, and a code
 * without a match ends as UNKNOWN.
 */
#include "input/KeyboardKeyConverter.h"

namespace Vantor::internal {

namespace {

// SDL has no named keycodes for these Latin-1 letters; its keycode for a
// character key is the character itself.
constexpr SDL_Keycode KEYCODE_A_RING = 0xE5;    // å
constexpr SDL_Keycode KEYCODE_AE = 0xE6;        // æ
constexpr SDL_Keycode KEYCODE_O_STROKE = 0xF8;  // ø

}  // namespace

// The case labels must stay distinct, as two of the same value do not compile, but several may
// share one result, as the mute codes do. A key added to the toolkit needs a case here too, or its
// events arrive as UNKNOWN.
KeyboardKey convertSDLKeyToKeyboardKey(SDL_Keysym keysym) noexcept {
    switch (keysym.sym) {
        // The letter follows the layout, not the position: the key right of Tab gives Q on a US
        // keyboard but A on a French one.
        case SDLK_a: return KeyboardKey::A;
        case SDLK_b: return KeyboardKey::B;
        case SDLK_c: return KeyboardKey::C;
        case SDLK_d: return KeyboardKey::D;
        case SDLK_e: return KeyboardKey::E;
        case SDLK_f: return KeyboardKey::F;
        case SDLK_g: return KeyboardKey::G;
        case SDLK_h: return KeyboardKey::H;
        case SDLK_i: return KeyboardKey::I;
        case SDLK_j: return KeyboardKey::J;
        case SDLK_k: return KeyboardKey::K;
        case SDLK_l: return KeyboardKey::L;
        case SDLK_m: return KeyboardKey::M;
        case SDLK_n: return KeyboardKey::N;
        case SDLK_o: return KeyboardKey::O;
        case SDLK_p: return KeyboardKey::P;
        case SDLK_q: return KeyboardKey::Q;
        case SDLK_r: return KeyboardKey::R;
        case SDLK_s: return KeyboardKey::S;
        case SDLK_t: return KeyboardKey::T;
        case SDLK_u: return KeyboardKey::U;
        case SDLK_v: return KeyboardKey::V;
        case SDLK_w: return KeyboardKey::W;
        case SDLK_x: return KeyboardKey::X;
        case SDLK_y: return KeyboardKey::Y;
        case SDLK_z: return KeyboardKey::Z;

        case SDLK_1: return KeyboardKey::KEY_1;
        case SDLK_2: return KeyboardKey::KEY_2;
        case SDLK_3: return KeyboardKey::KEY_3;
        case SDLK_4: return KeyboardKey::KEY_4;
        case SDLK_5: return KeyboardKey::KEY_5;
        case SDLK_6: return KeyboardKey::KEY_6;
        case SDLK_7: return KeyboardKey::KEY_7;
        case SDLK_8: return KeyboardKey::KEY_8;
        case SDLK_9: return KeyboardKey::KEY_9;
        case SDLK_0: return KeyboardKey::KEY_0;

        // Keypad keys have keycodes of their own, so SDLK_KP_1 never meets SDLK_1. A caller that
        // accepts either digit has to ask for both KEY_1 and NUMPAD_1.
        case SDLK_KP_1: return KeyboardKey::NUMPAD_1;
        case SDLK_KP_2: return KeyboardKey::NUMPAD_2;
        case SDLK_KP_3: return KeyboardKey::NUMPAD_3;
        case SDLK_KP_4: return KeyboardKey::NUMPAD_4;
        case SDLK_KP_5: return KeyboardKey::NUMPAD_5;
        case SDLK_KP_6: return KeyboardKey::NUMPAD_6;
        case SDLK_KP_7: return KeyboardKey::NUMPAD_7;
        case SDLK_KP_8: return KeyboardKey::NUMPAD_8;
        case SDLK_KP_9: return KeyboardKey::NUMPAD_9;
        case SDLK_KP_0: return KeyboardKey::NUMPAD_0;
        case SDLK_KP_COMMA: return KeyboardKey::NUMPAD_COMMA;
        case SDLK_KP_DIVIDE: return KeyboardKey::NUMPAD_DIVIDE;
        case SDLK_KP_MULTIPLY: return KeyboardKey::NUMPAD_MULTIPLY;
        case SDLK_KP_MINUS: return KeyboardKey::NUMPAD_MINUS;
        case SDLK_KP_PLUS: return KeyboardKey::NUMPAD_PLUS;
        case SDLK_KP_ENTER: return KeyboardKey::NUMPAD_ENTER;
        case SDLK_KP_PERIOD: return KeyboardKey::NUMPAD_PERIOD;
        case SDLK_KP_EQUALS: return KeyboardKey::NUMPAD_EQUALS;

        // Keyboards report the mute key under either code.
        case SDLK_MUTE:
        case SDLK_AUDIOMUTE: return KeyboardKey::MUTE;
        case SDLK_AUDIONEXT: return KeyboardKey::NEXT_TRACK;
        case SDLK_AUDIOPLAY: return KeyboardKey::PLAY;
        case SDLK_AUDIOPREV: return KeyboardKey::PREVIOUS_TRACK;
        case SDLK_AUDIOSTOP: return KeyboardKey::STOP;
        case SDLK_VOLUMEUP: return KeyboardKey::VOLUME_UP;
        case SDLK_VOLUMEDOWN: return KeyboardKey::VOLUME_DOWN;

        // SDL's codes for F1 to F12 and for F13 to F24 form two separate runs, so an offset
        // counted from SDLK_F1 would go wrong at F13.
        case SDLK_F1: return KeyboardKey::F1;
        case SDLK_F2: return KeyboardKey::F2;
        case SDLK_F3: return KeyboardKey::F3;
        case SDLK_F4: return KeyboardKey::F4;
        case SDLK_F5: return KeyboardKey::F5;
        case SDLK_F6: return KeyboardKey::F6;
        case SDLK_F7: return KeyboardKey::F7;
        case SDLK_F8: return KeyboardKey::F8;
        case SDLK_F9: return KeyboardKey::F9;
        case SDLK_F10: return KeyboardKey::F10;
        case SDLK_F11: return KeyboardKey::F11;
        case SDLK_F12: return KeyboardKey::F12;
        case SDLK_F13: return KeyboardKey::F13;
        case SDLK_F14: return KeyboardKey::F14;
        case SDLK_F15: return KeyboardKey::F15;
        case SDLK_F16: return KeyboardKey::F16;
        case SDLK_F17: return KeyboardKey::F17;
        case SDLK_F18: return KeyboardKey::F18;
        case SDLK_F19: return KeyboardKey::F19;
        case SDLK_F20: return KeyboardKey::F20;
        case SDLK_F21: return KeyboardKey::F21;
        case SDLK_F22: return KeyboardKey::F22;
        case SDLK_F23: return KeyboardKey::F23;
        case SDLK_F24: return KeyboardKey::F24;

        // These match the lowercase letters only: 0xE5 is å, while a code of 0xC5 (Å) would fall
        // through to UNKNOWN.
        case KEYCODE_A_RING: return KeyboardKey::A_RING;
        case KEYCODE_AE: return KeyboardKey::AE;
        case KEYCODE_O_STROKE: return KeyboardKey::O_STROKE;

        // Keys that yield a control character use it as their keycode (Return is 13), while keys
        // without a character use their scancode with bit 30 set (Home is 0x4000004A). The two
        // kinds cannot collide, and the keypad's Enter stays apart from this ENTER.
        case SDLK_BACKSPACE: return KeyboardKey::BACKSPACE;
        case SDLK_TAB: return KeyboardKey::TAB;
        case SDLK_RETURN: return KeyboardKey::ENTER;
        // This is the Pause/Break key; the media key is PLAY above.
        case SDLK_PAUSE: return KeyboardKey::PAUSE;
        case SDLK_SCROLLLOCK: return KeyboardKey::SCROLL_LOCK;
        // Names the key, not the lock: is_key_down(CAPS_LOCK) tells whether the key is held, not
        // whether capitals are on.
        case SDLK_CAPSLOCK: return KeyboardKey::CAPS_LOCK;
        // SDL gives one code to Num Lock on PC keyboards and Clear on Mac ones.
        case SDLK_NUMLOCKCLEAR: return KeyboardKey::NUM_LOCK;
        case SDLK_ESCAPE: return KeyboardKey::ESCAPE;
        case SDLK_HOME: return KeyboardKey::HOME;
        case SDLK_LEFT: return KeyboardKey::LEFT;
        case SDLK_UP: return KeyboardKey::UP;
        case SDLK_RIGHT: return KeyboardKey::RIGHT;
        case SDLK_DOWN: return KeyboardKey::DOWN;
        case SDLK_PAGEUP: return KeyboardKey::PAGE_UP;
        case SDLK_PAGEDOWN: return KeyboardKey::PAGE_DOWN;
        case SDLK_END: return KeyboardKey::END;
        case SDLK_PRINTSCREEN: return KeyboardKey::PRINT_SCREEN;
        case SDLK_INSERT: return KeyboardKey::INSERT;

        // Left and right modifiers stay separate, so a test for "any Shift" has to ask for both
        // sides.
        case SDLK_LSHIFT: return KeyboardKey::LEFT_SHIFT;
        case SDLK_RSHIFT: return KeyboardKey::RIGHT_SHIFT;
        case SDLK_LCTRL: return KeyboardKey::LEFT_CTRL;
        case SDLK_RCTRL: return KeyboardKey::RIGHT_CTRL;
        case SDLK_LGUI: return KeyboardKey::LEFT_META;
        case SDLK_RGUI: return KeyboardKey::RIGHT_META;
        case SDLK_LALT: return KeyboardKey::LEFT_ALT;
        case SDLK_RALT: return KeyboardKey::RIGHT_ALT;
        // The Windows headers define DELETE as a macro, which an enumerator of that name would run
        // into.
        case SDLK_DELETE: return KeyboardKey::DEL;

        // A punctuation case matches only where the layout has that character as the key's own
        // keycode. On a US keyboard Shift+2 arrives as SDLK_2 and gives KEY_2, not AT, so typed
        // text cannot be rebuilt from these names.
        case SDLK_UNDERSCORE: return KeyboardKey::UNDERSCORE;
        case SDLK_AMPERSAND: return KeyboardKey::AMPERSAND;
        case SDLK_ASTERISK: return KeyboardKey::ASTERISK;
        case SDLK_AT: return KeyboardKey::AT;
        case SDLK_CARET: return KeyboardKey::CARET;
        case SDLK_COLON: return KeyboardKey::COLON;
        case SDLK_DOLLAR: return KeyboardKey::DOLLAR;
        case SDLK_EXCLAIM: return KeyboardKey::EXCLAMATION;
        case SDLK_GREATER: return KeyboardKey::GREATER;
        case SDLK_LESS: return KeyboardKey::LESS;
        case SDLK_HASH: return KeyboardKey::HASH;
        case SDLK_LEFTPAREN: return KeyboardKey::LEFT_PARENTHESIS;
        case SDLK_RIGHTPAREN: return KeyboardKey::RIGHT_PARENTHESIS;
        case SDLK_PERCENT: return KeyboardKey::PERCENT;
        case SDLK_QUOTE: return KeyboardKey::QUOTE;
        case SDLK_QUOTEDBL: return KeyboardKey::DOUBLE_QUOTE;
        case SDLK_PLUS: return KeyboardKey::PLUS;
        case SDLK_SEMICOLON: return KeyboardKey::SEMICOLON;
        case SDLK_LEFTBRACKET: return KeyboardKey::LEFT_BRACKET;
        case SDLK_RIGHTBRACKET: return KeyboardKey::RIGHT_BRACKET;
        case SDLK_PERIOD: return KeyboardKey::PERIOD;
        case SDLK_MINUS: return KeyboardKey::MINUS;
        case SDLK_SPACE: return KeyboardKey::SPACE;
        case SDLK_EQUALS: return KeyboardKey::EQUALS;
        case SDLK_BACKSLASH: return KeyboardKey::BACKSLASH;
        case SDLK_BACKQUOTE: return KeyboardKey::BACKQUOTE;
        case SDLK_COMMA: return KeyboardKey::COMMA;
        case SDLK_SLASH: return KeyboardKey::SLASH;
        case SDLK_QUESTION: return KeyboardKey::QUESTION_MARK;

        // Unnamed keys, such as ö (0xF6), share this one value and thus one entry in the window's
        // key state.
        default: return KeyboardKey::UNKNOWN;
    }
}

}  // namespace Vantor::internal
