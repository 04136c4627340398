/*
 * Checks the conversion from an SDL keysym to the toolkit's KeyboardKey directly, without a window
 * or an event queue. One table of keycodes, keys and numbers drives the two broad tests: the first
 * walks its rows, the second turns it into a lookup and sweeps the remaining keycodes for UNKNOWN.
 * The smaller tests after them pin single rules, such as keypad keys staying apart from main keys
 * and modifiers being ignored. A newly named key therefore needs a row in the table and a new row
 * count, or the sweep reports it as a mismatch.
 */
#include "KeyboardKey.h"
#include "input/KeyboardKeyConverter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

namespace {

using Vantor::internal::convertSDLKeyToKeyboardKey;

// Checked while compiling: a change of the enum's underlying type stops the build of this test.
// The leading colons pick the enum from the global namespace, as it is not a member of Vantor.
static_assert(std::is_same_v<std::underlying_type_t<::KeyboardKey>, std::int32_t>);

// Builds a keysym as an event would carry it. Scancode and modifiers default to nothing, so a test
// that passes only a keycode shows that the keycode alone is enough.
SDL_Keysym keysymOf(SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint16 modifiers = KMOD_NONE) {
    SDL_Keysym keysym{};
    keysym.sym = sym;
    keysym.scancode = scancode;
    keysym.mod = modifiers;
    return keysym;
}

// One expected conversion. Key and number are both written out so that the enum's numbering is
// tested too: with the key alone, a renumbered enum would still match itself.
struct KeyRow {
    // Character keys use their character code, such as 0x61 for a. Keys without a character have
    // bit 30 set on top of their scancode, so 0x40000059 is scancode 0x59, the keypad's 1.
    SDL_Keycode keycode;
    KeyboardKey key;
    // Numbers run from 0 to 144 without 106, and 54 occurs twice because two keycodes give MUTE.
    int value;
};

// Every keycode the toolkit names, with the key and the key's number; keycodes
// are written as numbers so the table does not lean on SDL's constant names.
const std::vector<KeyRow> namedKeycodes = {
        {0x61, KeyboardKey::A, 0},
        {0x62, KeyboardKey::B, 1},
        {0x63, KeyboardKey::C, 2},
        {0x64, KeyboardKey::D, 3},
        {0x65, KeyboardKey::E, 4},
        {0x66, KeyboardKey::F, 5},
        {0x67, KeyboardKey::G, 6},
        {0x68, KeyboardKey::H, 7},
        {0x69, KeyboardKey::I, 8},
        {0x6A, KeyboardKey::J, 9},
        {0x6B, KeyboardKey::K, 10},
        {0x6C, KeyboardKey::L, 11},
        {0x6D, KeyboardKey::M, 12},
        {0x6E, KeyboardKey::N, 13},
        {0x6F, KeyboardKey::O, 14},
        {0x70, KeyboardKey::P, 15},
        {0x71, KeyboardKey::Q, 16},
        {0x72, KeyboardKey::R, 17},
        {0x73, KeyboardKey::S, 18},
        {0x74, KeyboardKey::T, 19},
        {0x75, KeyboardKey::U, 20},
        {0x76, KeyboardKey::V, 21},
        {0x77, KeyboardKey::W, 22},
        {0x78, KeyboardKey::X, 23},
        {0x79, KeyboardKey::Y, 24},
        {0x7A, KeyboardKey::Z, 25},
        {0x31, KeyboardKey::KEY_1, 26},
        {0x32, KeyboardKey::KEY_2, 27},
        {0x33, KeyboardKey::KEY_3, 28},
        {0x34, KeyboardKey::KEY_4, 29},
        {0x35, KeyboardKey::KEY_5, 30},
        {0x36, KeyboardKey::KEY_6, 31},
        {0x37, KeyboardKey::KEY_7, 32},
        {0x38, KeyboardKey::KEY_8, 33},
        {0x39, KeyboardKey::KEY_9, 34},
        {0x30, KeyboardKey::KEY_0, 35},
        {0x40000059, KeyboardKey::NUMPAD_1, 36},
        {0x4000005A, KeyboardKey::NUMPAD_2, 37},
        {0x4000005B, KeyboardKey::NUMPAD_3, 38},
        {0x4000005C, KeyboardKey::NUMPAD_4, 39},
        {0x4000005D, KeyboardKey::NUMPAD_5, 40},
        {0x4000005E, KeyboardKey::NUMPAD_6, 41},
        {0x4000005F, KeyboardKey::NUMPAD_7, 42},
        {0x40000060, KeyboardKey::NUMPAD_8, 43},
        {0x40000061, KeyboardKey::NUMPAD_9, 44},
        {0x40000062, KeyboardKey::NUMPAD_0, 45},
        {0x40000085, KeyboardKey::NUMPAD_COMMA, 46},
        {0x40000054, KeyboardKey::NUMPAD_DIVIDE, 47},
        {0x40000055, KeyboardKey::NUMPAD_MULTIPLY, 48},
        {0x40000056, KeyboardKey::NUMPAD_MINUS, 49},
        {0x40000057, KeyboardKey::NUMPAD_PLUS, 50},
        {0x40000058, KeyboardKey::NUMPAD_ENTER, 51},
        {0x40000063, KeyboardKey::NUMPAD_PERIOD, 52},
        {0x40000067, KeyboardKey::NUMPAD_EQUALS, 53},
        {0x4000007F, KeyboardKey::MUTE, 54},
        {0x40000106, KeyboardKey::MUTE, 54},
        {0x40000102, KeyboardKey::NEXT_TRACK, 55},
        {0x40000105, KeyboardKey::PLAY, 56},
        {0x40000103, KeyboardKey::PREVIOUS_TRACK, 57},
        {0x40000104, KeyboardKey::STOP, 58},
        {0x40000080, KeyboardKey::VOLUME_UP, 59},
        {0x40000081, KeyboardKey::VOLUME_DOWN, 60},
        {0x4000003A, KeyboardKey::F1, 61},
        {0x4000003B, KeyboardKey::F2, 62},
        {0x4000003C, KeyboardKey::F3, 63},
        {0x4000003D, KeyboardKey::F4, 64},
        {0x4000003E, KeyboardKey::F5, 65},
        {0x4000003F, KeyboardKey::F6, 66},
        {0x40000040, KeyboardKey::F7, 67},
        {0x40000041, KeyboardKey::F8, 68},
        {0x40000042, KeyboardKey::F9, 69},
        {0x40000043, KeyboardKey::F10, 70},
        {0x40000044, KeyboardKey::F11, 71},
        {0x40000045, KeyboardKey::F12, 72},
        {0x40000068, KeyboardKey::F13, 73},
        {0x40000069, KeyboardKey::F14, 74},
        {0x4000006A, KeyboardKey::F15, 75},
        {0x4000006B, KeyboardKey::F16, 76},
        {0x4000006C, KeyboardKey::F17, 77},
        {0x4000006D, KeyboardKey::F18, 78},
        {0x4000006E, KeyboardKey::F19, 79},
        {0x4000006F, KeyboardKey::F20, 80},
        {0x40000070, KeyboardKey::F21, 81},
        {0x40000071, KeyboardKey::F22, 82},
        {0x40000072, KeyboardKey::F23, 83},
        {0x40000073, KeyboardKey::F24, 84},
        {0xE5, KeyboardKey::A_RING, 85},
        {0xE6, KeyboardKey::AE, 86},
        {0xF8, KeyboardKey::O_STROKE, 87},
        {0x8, KeyboardKey::BACKSPACE, 88},
        {0x9, KeyboardKey::TAB, 89},
        {0xD, KeyboardKey::ENTER, 90},
        {0x40000048, KeyboardKey::PAUSE, 91},
        {0x40000047, KeyboardKey::SCROLL_LOCK, 92},
        {0x40000039, KeyboardKey::CAPS_LOCK, 93},
        {0x40000053, KeyboardKey::NUM_LOCK, 94},
        {0x1B, KeyboardKey::ESCAPE, 95},
        {0x4000004A, KeyboardKey::HOME, 96},
        {0x40000050, KeyboardKey::LEFT, 97},
        {0x40000052, KeyboardKey::UP, 98},
        {0x4000004F, KeyboardKey::RIGHT, 99},
        {0x40000051, KeyboardKey::DOWN, 100},
        {0x4000004B, KeyboardKey::PAGE_UP, 101},
        {0x4000004E, KeyboardKey::PAGE_DOWN, 102},
        {0x4000004D, KeyboardKey::END, 103},
        {0x40000046, KeyboardKey::PRINT_SCREEN, 104},
        {0x40000049, KeyboardKey::INSERT, 105},
        {0x400000E1, KeyboardKey::LEFT_SHIFT, 107},
        {0x400000E5, KeyboardKey::RIGHT_SHIFT, 108},
        {0x400000E0, KeyboardKey::LEFT_CTRL, 109},
        {0x400000E4, KeyboardKey::RIGHT_CTRL, 110},
        {0x400000E3, KeyboardKey::LEFT_META, 111},
        {0x400000E7, KeyboardKey::RIGHT_META, 112},
        {0x400000E2, KeyboardKey::LEFT_ALT, 113},
        {0x400000E6, KeyboardKey::RIGHT_ALT, 114},
        {0x7F, KeyboardKey::DEL, 115},
        {0x5F, KeyboardKey::UNDERSCORE, 116},
        {0x26, KeyboardKey::AMPERSAND, 117},
        {0x2A, KeyboardKey::ASTERISK, 118},
        {0x40, KeyboardKey::AT, 119},
        {0x5E, KeyboardKey::CARET, 120},
        {0x3A, KeyboardKey::COLON, 121},
        {0x24, KeyboardKey::DOLLAR, 122},
        {0x21, KeyboardKey::EXCLAMATION, 123},
        {0x3E, KeyboardKey::GREATER, 124},
        {0x3C, KeyboardKey::LESS, 125},
        {0x23, KeyboardKey::HASH, 126},
        {0x28, KeyboardKey::LEFT_PARENTHESIS, 127},
        {0x29, KeyboardKey::RIGHT_PARENTHESIS, 128},
        {0x25, KeyboardKey::PERCENT, 129},
        {0x27, KeyboardKey::QUOTE, 130},
        {0x22, KeyboardKey::DOUBLE_QUOTE, 131},
        {0x2B, KeyboardKey::PLUS, 132},
        {0x3B, KeyboardKey::SEMICOLON, 133},
        {0x5B, KeyboardKey::LEFT_BRACKET, 134},
        {0x5D, KeyboardKey::RIGHT_BRACKET, 135},
        {0x2E, KeyboardKey::PERIOD, 136},
        {0x2D, KeyboardKey::MINUS, 137},
        {0x20, KeyboardKey::SPACE, 138},
        {0x3D, KeyboardKey::EQUALS, 139},
        {0x5C, KeyboardKey::BACKSLASH, 140},
        {0x60, KeyboardKey::BACKQUOTE, 141},
        {0x2C, KeyboardKey::COMMA, 142},
        {0x2F, KeyboardKey::SLASH, 143},
        {0x3F, KeyboardKey::QUESTION_MARK, 144},
};

// Checks each row twice over: the enumerator against its fixed number, and the conversion's result
// against the enumerator.
TEST(KeyboardKeyConversion, EveryNamedKeycodeGivesItsKeyWithItsNumber) {
    // The numbers 0 to 144 make 145, less the unused 106, plus the second row for MUTE, which is
    // 145 again. The assertion catches a row that was dropped or added by accident.
    ASSERT_EQ(namedKeycodes.size(), 145u);
    for (const KeyRow& row : namedKeycodes) {
        // Adds the keycode in hex to the message of a failure in this pass of the loop, since the
        // checks alone would not tell which row failed.
        SCOPED_TRACE(::testing::Message() << std::hex << "keycode 0x" << row.keycode);
        EXPECT_EQ(static_cast<int>(row.key), row.value);
        EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(row.keycode)), row.key);
    }
}

// Every character keycode (all of Unicode) and every keycode SDL derives from
// a scancode: all but the named ones give UNKNOWN, and none gives 106.
TEST(KeyboardKeyConversion, EveryOtherKeycodeGivesUnknown) {
    // Keyed by keycode, since the sweep needs a quick lookup for over a million codes. Two
    // keycodes may share a key, as with MUTE, but emplace would keep only the first of two rows
    // with the same keycode.
    std::map<SDL_Keycode, KeyboardKey> expected;
    for (const KeyRow& row : namedKeycodes) {
        expected.emplace(row.keycode, row.key);
    }
    // Counts every mismatch, while only the first ten are reported one by one. A broken conversion
    // could otherwise print a message for each code of the sweep.
    int mismatches = 0;
    auto check = [&](SDL_Keycode keycode) {
        const auto named = expected.find(keycode);
        // A keycode that is not in the table is expected to give UNKNOWN, so the table is the
        // complete list of named keycodes.
        const KeyboardKey wanted = named == expected.end() ? KeyboardKey::UNKNOWN : named->second;
        const KeyboardKey actual = convertSDLKeyToKeyboardKey(keysymOf(keycode));
        // The second condition does not depend on the table: 106 counts as a mismatch even if a
        // row came to expect it.
        if (actual != wanted || static_cast<int>(actual) == 106) {
            if (++mismatches <= 10) {
                ADD_FAILURE() << std::hex << "keycode 0x" << keycode << " gave " << std::dec
                              << static_cast<int>(actual) << ", expected " << static_cast<int>(wanted);
            }
        }
    };
    // 0x10FFFF is the last Unicode code point and is included, which makes 1,114,112 codes. The
    // range also covers 0, which is SDLK_UNKNOWN, and the control characters such as 0x8 for
    // backspace.
    for (SDL_Keycode keycode = 0; keycode <= 0x10FFFF; ++keycode) {
        check(keycode);
    }
    // The macro sets bit 30 on the scancode, so 0x3A becomes 0x40000"03A", the keycode of F1.
    // SDL_NUM_SCANCODES is a count and not a scancode, hence the exclusive bound.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        check(SDL_SCANCODE_TO_KEYCODE(scancode));
    }
    // Values outside both ranges: all bits set, the largest and the smallest 32-bit integer, and
    // bit 30 with 0x1000, which is beyond SDL's scancodes. The conversion must give UNKNOWN for
    // them and not use such a number as an index.
    for (SDL_Keycode keycode : {-1, 0x7FFFFFFF, static_cast<SDL_Keycode>(0x80000000u), 0x40000000 | 0x1000}) {
        check(keycode);
    }
    // Fails the test on the total, which also covers the mismatches past the tenth that were not
    // printed.
    EXPECT_EQ(mismatches, 0);
}

// Each pair has the same label on the keyboard but different keycodes: the keypad's Enter is
// 0x40000058, the main one 0xD. A program can tell them apart only if the conversion does not
// merge them.
TEST(KeyboardKeyConversion, KeypadKeysAreNotMainKeys) {
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_KP_ENTER)), KeyboardKey::NUMPAD_ENTER);
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_RETURN)), KeyboardKey::ENTER);
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_KP_1)), KeyboardKey::NUMPAD_1);
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_1)), KeyboardKey::KEY_1);
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_KP_MINUS)), KeyboardKey::NUMPAD_MINUS);
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_MINUS)), KeyboardKey::MINUS);
}

// The two codes differ by 0x20, just as upper and lower case do in ASCII, so this catches a
// conversion that folds case before it looks up the key.
TEST(KeyboardKeyConversion, OnlyLowerCaseARingIsNamed) {
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(0xE5)), KeyboardKey::A_RING);  // å
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(0xC5)), KeyboardKey::UNKNOWN);  // Å
}

// SDL has two keycodes for mute, 0x4000007F and 0x40000106. As both give one key, a KeyboardKey
// cannot always be turned back into the keycode it came from.
TEST(KeyboardKeyConversion, BothMuteCodesGiveMute) {
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_MUTE)), KeyboardKey::MUTE);
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_AUDIOMUTE)), KeyboardKey::MUTE);
}

// Several of these resemble named keys, such as SDLK_RETURN2 beside Enter and SDLK_KP_00 beside
// the keypad's 0. They must not be taken for them.
TEST(KeyboardKeyConversion, KeysWithoutNameGiveUnknown) {
    for (SDL_Keycode keycode : {SDLK_UNKNOWN, SDLK_APPLICATION, SDLK_RETURN2, SDLK_MENU, SDLK_KP_00, SDLK_AC_BACK}) {
        EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(keycode)), KeyboardKey::UNKNOWN) << keycode;
    }
}

TEST(KeyboardKeyConversion, OnlyTheKeycodeCounts) {
    // The Q keycode at the scancode of A is what a French layout sends. The key follows the layout
    // and not the position, and neither Shift nor Caps Lock changes it.
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_q, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS)), KeyboardKey::Q);
    // Shift with 1 stays KEY_1, although that types an exclamation mark on a US layout;
    // EXCLAMATION comes only from its own keycode, 0x21.
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT)), KeyboardKey::KEY_1);
    // Without a keycode there is no fallback to the scancode, even where that would clearly say
    // Enter.
    EXPECT_EQ(convertSDLKeyToKeyboardKey(keysymOf(SDLK_UNKNOWN, SDL_SCANCODE_RETURN, KMOD_NONE)),
              KeyboardKey::UNKNOWN);
}

}  // namespace
