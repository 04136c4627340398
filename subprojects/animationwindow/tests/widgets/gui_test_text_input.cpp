// Text fields in real windows: change detection and firing, setText, the
// fixed-size buffer, and what the keyboard, mouse and clipboard do to them.
#include "AnimationWindow.h"
#include "ShellOutput.h"
#include "TextInput.h"
#include "widgets/TextInputLimit.h"
#include "widget_test_driver.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// Every C++ allocation of this test program is counted, to show that a text
// field's update makes none of its own.
namespace {
std::size_t allocationCount = 0;
}

// The replacements below are a matching malloc/free pair; GCC cannot tell
// that a replaced operator delete receives pointers from the replaced new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Replaced too, so that every new that the replaced delete may see is this
// file's: a sanitizer's runtime supplies its own for each form not replaced.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

using Vantor::AnimationWindow;
using Vantor::Point;
using Vantor::TextInput;
using Vantor::internal::TEXT_INPUT_CHARACTER_LIMIT;
using Vantor::testing::FiringEveryFrame;
using Vantor::testing::WidgetDriver;

// A field at (50, 50), 200 x 80: its edit box covers (54, 54) to (254, 114).
constexpr Point FIELD_POSITION{50, 50};
constexpr Point INSIDE_FIELD{200, 80};
constexpr Point FIELD_LEFT_EDGE{56, 60};
// Also past the end of a one-line text, but far enough from INSIDE_FIELD
// that a press here soon after focusing is no double click.
constexpr Point ELSEWHERE_INSIDE_FIELD{230, 100};
// Input pushed before a frame reaches the field in the frame after it.
constexpr int SETTLE_FRAMES = 3;

struct FieldWindow {
    FieldWindow(const std::string& title, const std::string& initialText)
        : window(0, 0, 400, 300, title), driver(window, title), field(FIELD_POSITION, 200, 80, initialText) {
        field.setCallback([this] { seen.push_back(field.getText()); });
    }

    // Clicks into the field; the cursor lands at the end of a one-line text.
    void focus() {
        window.add(field);
        driver.click(INSIDE_FIELD);
        driver.frames(SETTLE_FRAMES);
    }

    AnimationWindow window;
    WidgetDriver driver;
    TextInput field;
    // getText as the callback saw it, one entry per callback.
    std::vector<std::string> seen;
};

TEST(TextInput, HoldsItsTextUpToTheBufferLength) {
    EXPECT_EQ(TextInput({0, 0}, 10, 10, "").getText(), "");
    EXPECT_EQ(TextInput({0, 0}, 10, 10, "5").getText(), "5");
    const std::string tooLong(TEXT_INPUT_CHARACTER_LIMIT + 25, 'y');
    EXPECT_EQ(TextInput({0, 0}, 10, 10, tooLong).getText(), tooLong.substr(0, TEXT_INPUT_CHARACTER_LIMIT));

    TextInput field({0, 0}, 10, 10, "start");
    field.setText("line one\nline two");
    EXPECT_EQ(field.getText(), "line one\nline two");
    field.setText(std::string("cut\0behind", 10));
    EXPECT_EQ(field.getText(), "cut");
}

TEST(TextInput, TypingFiresInTheFrameOfTheChangeWithTheNewTextInPlace) {
    FieldWindow test("typing", "");
    test.focus();
    EXPECT_TRUE(test.seen.empty()) << "focusing is no change";

    test.driver.type("a");
    test.driver.frames(1);
    EXPECT_EQ(test.seen, std::vector<std::string>{"a"});
    test.driver.type("bc");
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen, (std::vector<std::string>{"a", "abc"})) << "one callback per frame with a change";
}

TEST(TextInput, SetTextFiresNothingAndAnEditInProgressContinuesOnTheNewText) {
    FieldWindow test("set text", "ab");
    test.focus();

    test.field.setText("XYZ");
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_TRUE(test.seen.empty());
    EXPECT_EQ(test.field.getText(), "XYZ");

    // The cursor stays where it was, after the second character.
    test.driver.type("b");
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen, std::vector<std::string>{"XYbZ"});

    test.field.setVisible(false);
    test.driver.frames(1);
    test.field.setText("while hidden");
    test.field.setVisible(true);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen.size(), 1u);
    EXPECT_EQ(test.field.getText(), "while hidden");
}

TEST(TextInput, AChangeInAFrameAnEarlierWidgetFiredInIsNeverReported) {
    FieldWindow test("change lost", "");
    FiringEveryFrame earlier({50, 200});
    test.window.add(earlier.field);
    test.focus();

    earlier.arm();
    test.driver.type("q");
    test.driver.frames(SETTLE_FRAMES);
    earlier.disarm();
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_GE(earlier.fires, SETTLE_FRAMES);
    EXPECT_TRUE(test.seen.empty());
    EXPECT_EQ(test.field.getText(), "q");

    test.driver.type("r");
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen, std::vector<std::string>{"qr"}) << "later changes are reported again";
}

TEST(TextInput, AChangeWhoseCallbackThrowsIsReportedOnce) {
    FieldWindow test("callback throws", "");
    test.field.setCallback([&test] {
        test.seen.push_back(test.field.getText());
        if (test.seen.size() == 1) {
            throw std::runtime_error("callback failed");
        }
    });
    test.focus();

    test.driver.type("a");
    EXPECT_THROW(test.driver.frames(SETTLE_FRAMES), std::runtime_error);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen, std::vector<std::string>{"a"});

    test.driver.type("b");
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen, (std::vector<std::string>{"a", "ab"})) << "the field still edits and reports";
}

TEST(TextInput, AFullLengthTextIsCutOnceAndThatCutIsAChange) {
    FieldWindow test("full length", "");
    std::string full;
    while (full.size() < TEXT_INPUT_CHARACTER_LIMIT + 5) {
        full += "0123456789";
    }
    test.field.setText(full);
    EXPECT_EQ(test.field.getText(), full.substr(0, TEXT_INPUT_CHARACTER_LIMIT));

    test.window.add(test.field);
    test.driver.frames(1);
    EXPECT_EQ(test.seen, std::vector<std::string>{full.substr(0, TEXT_INPUT_CHARACTER_LIMIT - 1)});
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen.size(), 1u);

    // Nothing more fits.
    test.driver.click(INSIDE_FIELD);
    test.driver.frames(SETTLE_FRAMES);
    test.driver.type("z");
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen.size(), 1u);
    EXPECT_EQ(test.field.getText().size(), TEXT_INPUT_CHARACTER_LIMIT - 1u);
}

struct EditCase {
    const char* name;
    std::function<void(WidgetDriver&)> edit;
    std::string expectedText;
    // Whether the field reports a change; the last report then holds the
    // expected text.
    bool reported = true;
};

void PrintTo(const EditCase& edit, std::ostream* out) {
    *out << edit.name;
}

class Editing : public ::testing::TestWithParam<EditCase> {};

// From "ab" with the cursor at its end.
TEST_P(Editing, ChangesTheTextAsAUserExpects) {
    const EditCase& edit = GetParam();
    FieldWindow test(edit.name, "ab");
    test.focus();

    edit.edit(test.driver);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.field.getText(), edit.expectedText);
    if (edit.reported) {
        ASSERT_FALSE(test.seen.empty());
        EXPECT_EQ(test.seen.back(), edit.expectedText);
    } else {
        EXPECT_TRUE(test.seen.empty()) << "no change, no callback";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TextInput, Editing,
    ::testing::Values(
        EditCase{"EnterAddsALineBreak", [](WidgetDriver& d) { d.press(SDL_SCANCODE_RETURN); }, "ab\n"},
        EditCase{"EnterKeepsEditing",
                 [](WidgetDriver& d) {
                     d.press(SDL_SCANCODE_RETURN);
                     d.type("c");
                 },
                 "ab\nc"},
        EditCase{"TabAddsFourSpaces", [](WidgetDriver& d) { d.press(SDL_SCANCODE_TAB); }, "ab    "},
        EditCase{"TabReplacesASelection",
                 [](WidgetDriver& d) {
                     d.press(SDL_SCANCODE_LEFT, KMOD_LSHIFT);
                     d.press(SDL_SCANCODE_TAB);
                 },
                 "a    "},
        EditCase{"BackspaceDeletes", [](WidgetDriver& d) { d.press(SDL_SCANCODE_BACKSPACE); }, "a"},
        EditCase{"LatinLetterAbove128IsDropped", [](WidgetDriver& d) { d.type("\xC3\xA9"); }, "ab", false},
        EditCase{"EuroSignIsDropped", [](WidgetDriver& d) { d.type("\xE2\x82\xAC"); }, "ab", false},
        EditCase{"Code128IsKept", [](WidgetDriver& d) { d.type("\xC2\x80"); }, "ab\xC2\x80"},
        EditCase{"OnlyTheAsciiOfMixedTypingIsKept", [](WidgetDriver& d) { d.type("x\xC3\xA9y"); }, "abxy"},
        EditCase{"EscapeNeitherUndoesNorEndsTheEdit",
                 [](WidgetDriver& d) {
                     d.type("c");
                     d.press(SDL_SCANCODE_ESCAPE);
                     d.type("d");
                 },
                 "abcd"},
        EditCase{"ShiftArrowsSelectAndTypingReplaces",
                 [](WidgetDriver& d) {
                     d.press(SDL_SCANCODE_LEFT, KMOD_LSHIFT);
                     d.press(SDL_SCANCODE_LEFT, KMOD_LSHIFT);
                     d.type("Z");
                 },
                 "Z"},
        EditCase{"MouseDragSelectsAndTypingReplaces",
                 [](WidgetDriver& d) {
                     d.movePointer(ELSEWHERE_INSIDE_FIELD);
                     Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
                     d.frames(2);
                     d.movePointer(FIELD_LEFT_EDGE);
                     d.frames(1);
                     Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
                     d.frames(2);
                     d.type("Z");
                 },
                 "Z"},
        EditCase{"UndoRevertsTheLastEdit",
                 [](WidgetDriver& d) {
                     d.type("c");
                     d.frames(1);
                     d.press(SDL_SCANCODE_Z, KMOD_LCTRL);
                 },
                 "ab"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

using Vantor::testing::Keying;
using Vantor::testing::xdotoolArguments;

struct RealKeysCase {
    const char* name;
    std::vector<std::string> keys;  // xdotool key names, chords with "+"
    std::string expectedText;
};

void PrintTo(const RealKeysCase& edit, std::ostream* out) {
    *out << edit.name;
}

class EditingWithRealKeys : public ::testing::TestWithParam<std::tuple<RealKeysCase, Keying>> {};

// From "abc" with the cursor at its end.
TEST_P(EditingWithRealKeys, ChangesTheTextAsAUserExpects) {
    const auto& [edit, keying] = GetParam();
    FieldWindow test(edit.name, "abc");
    test.focus();

    test.driver.framesDuring(xdotoolArguments(edit.keys, keying));
    // Keys that arrived together reach the field over the next frames.
    test.driver.frames(2 * static_cast<int>(edit.keys.size()) + SETTLE_FRAMES);
    EXPECT_EQ(test.field.getText(), edit.expectedText);
    ASSERT_FALSE(test.seen.empty());
    EXPECT_EQ(test.seen.back(), edit.expectedText);
}

INSTANTIATE_TEST_SUITE_P(
    TextInput, EditingWithRealKeys,
    ::testing::Combine(
        ::testing::Values(RealKeysCase{"SelectAllAndType", {"ctrl+a", "2"}, "2"},
                          RealKeysCase{"Backspace", {"BackSpace"}, "ab"},
                          RealKeysCase{"LeftAndDelete", {"Left", "Left", "Delete"}, "ac"},
                          RealKeysCase{"TypingAfterLeft", {"Left", "x"}, "abxc"},
                          RealKeysCase{"Tab", {"Tab", "d"}, "abc    d"},
                          RealKeysCase{"HomeAndEnd", {"Home", "x", "End", "y"}, "xabcy"},
                          RealKeysCase{"TypedTextAroundABackspace", {"1", "2", "BackSpace", "3"}, "abc13"},
                          RealKeysCase{"TypedTextBeforeACtrlChord", {"d", "ctrl+Left", "x"}, "xabcd"},
                          RealKeysCase{"ShiftSelectsAndEnterReplaces", {"shift+Left", "shift+Left", "Return"}, "a\n"},
                          RealKeysCase{"CopyAndPaste", {"ctrl+a", "ctrl+c", "End", "ctrl+v"}, "abcabc"}),
        ::testing::Values(Keying::held, Keying::instant)),
    [](const ::testing::TestParamInfo<std::tuple<RealKeysCase, Keying>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Keying::held ? "Held" : "Instant");
    });

// A program busy inside a frame (here: a callback that waits 300 ms) gets
// every key sent meanwhile, in the order it was sent.
TEST(TextInput, KeysSentWhileTheProgramSleepsInAFrameArriveCompleteAndInOrder) {
    FieldWindow test("burst", "");
    test.field.setCallback([&test] {
        test.seen.push_back(test.field.getText());
        if (test.seen.size() == 1) {
            auto sending = std::async(std::launch::async, [] {
                return Vantor::testing::shellOutput("xdotool key --delay 0 1 2 BackSpace 3 Home x End y");
            });
            test.window.wait_for(0.3);
            sending.wait();
        }
    });
    test.focus();

    test.driver.type("a");
    test.driver.frames(30);
    EXPECT_EQ(test.field.getText(), "xa13y");
    ASSERT_FALSE(test.seen.empty());
    EXPECT_EQ(test.seen.front(), "a");
    EXPECT_EQ(test.seen.back(), "xa13y");
}

// The repeats of a held key come at the system's rate (the X server's
// autorepeat), each one a press for the field.
TEST(TextInput, AHeldKeyRepeats) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    FieldWindow test("held key", alphabet);
    test.focus();

    test.driver.framesDuring("keydown BackSpace sleep 1.2 keyup BackSpace");
    test.driver.frames(SETTLE_FRAMES);
    const std::size_t deleted = alphabet.size() - test.field.getText().size();
    EXPECT_GT(deleted, 3u);
    EXPECT_LT(deleted, alphabet.size());
    EXPECT_EQ(test.field.getText(), alphabet.substr(0, alphabet.size() - deleted));
}

// The clipboard's text; SDL hands out a copy that the caller frees.
std::string clipboardText() {
    std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

TEST(TextInput, CopyCutAndPasteGoThroughTheSystemClipboard) {
    FieldWindow test("clipboard", "hello");
    test.focus();

    SDL_SetClipboardText("");
    test.driver.press(SDL_SCANCODE_A, KMOD_LCTRL);
    test.driver.press(SDL_SCANCODE_C, KMOD_LCTRL);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(clipboardText(), "hello");
    EXPECT_TRUE(test.seen.empty()) << "selecting and copying change nothing";

    test.driver.press(SDL_SCANCODE_X, KMOD_LCTRL);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.seen, std::vector<std::string>{""});
    EXPECT_EQ(clipboardText(), "hello");

    test.driver.press(SDL_SCANCODE_V, KMOD_LCTRL);
    test.driver.press(SDL_SCANCODE_V, KMOD_LCTRL);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.field.getText(), "hellohello");

    // Pasted text keeps its tabs and line breaks; like typed text it drops
    // characters above code 128.
    SDL_SetClipboardText(" t\tab\nn\xC3\xA9");
    test.driver.press(SDL_SCANCODE_V, KMOD_LCTRL);
    test.driver.frames(SETTLE_FRAMES);
    EXPECT_EQ(test.field.getText(), "hellohello t\tab\nn");
    EXPECT_EQ(test.seen.back(), "hellohello t\tab\nn");
}

// Counts the C++ allocations made inside its own updates.
class CountingTextInput : public TextInput {
public:
    using TextInput::TextInput;
    void update(ImGuiContext* context, bool& eventFired) override {
        const std::size_t before = allocationCount;
        TextInput::update(context, eventFired);
        allocationsInUpdates += allocationCount - before;
    }
    std::size_t allocationsInUpdates = 0;
};

TEST(TextInput, AnUpdateAllocatesNothingOfItsOwn) {
    AnimationWindow window(0, 0, 400, 300, "no allocation");
    WidgetDriver driver(window, "no allocation");
    CountingTextInput field(FIELD_POSITION, 200, 80, "start");
    int changes = 0;
    field.setCallback([&changes] { ++changes; });
    window.add(field);

    driver.click(INSIDE_FIELD);
    driver.frames(SETTLE_FRAMES);
    driver.type("typed");
    driver.press(SDL_SCANCODE_RETURN);
    driver.press(SDL_SCANCODE_TAB);
    driver.press(SDL_SCANCODE_BACKSPACE);
    field.setText(std::string(TEXT_INPUT_CHARACTER_LIMIT, 'f'));
    driver.frames(SETTLE_FRAMES);

    EXPECT_GE(changes, 5);
    EXPECT_EQ(field.allocationsInUpdates, 0u);
}

}  // namespace
