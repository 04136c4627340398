// Files dropped onto a window: get_dropped_files lists those of the latest
// frame's event pump, as SDL delivers them.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::testing::sdlWindowTitled;

// Pushes a drop event as SDL's video driver sends it; SDL_DROPFILE carries
// a string that SDL allocated and the receiver frees.
void pushDrop(Uint32 type, Uint32 windowId, const char* file = nullptr) {
    SDL_Event event{};
    event.type = type;
    event.drop.type = type;
    event.drop.windowID = windowId;
    event.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(DroppedFiles, ListTheFilesOfTheLatestFrameInTheirOrder) {
    AnimationWindow window(0, 0, 300, 200, "drop target");
    const Uint32 id = SDL_GetWindowID(sdlWindowTitled("drop target"));
    window.next_frame();
    EXPECT_TRUE(window.get_dropped_files().empty());

    // Two files in one drop, with names in UTF-8.
    pushDrop(SDL_DROPBEGIN, id);
    pushDrop(SDL_DROPFILE, id, "/home/user/Bank statement \xE2\x80\x93 M\xC3\xA4rz.pdf");
    pushDrop(SDL_DROPFILE, id, "/home/user/notes");
    pushDrop(SDL_DROPCOMPLETE, id);
    EXPECT_TRUE(window.get_dropped_files().empty()) << "seen only after the frame's event pump";
    window.next_frame();
    EXPECT_EQ(window.get_dropped_files(),
              (std::vector<std::string>{"/home/user/Bank statement \xE2\x80\x93 M\xC3\xA4rz.pdf", "/home/user/notes"}));

    window.next_frame();
    EXPECT_TRUE(window.get_dropped_files().empty()) << "a drop is listed for one frame only";

    // Dropped text is no file.
    pushDrop(SDL_DROPTEXT, id, "some text");
    window.next_frame();
    EXPECT_TRUE(window.get_dropped_files().empty());
}

// A loop that waits between frames (wait_for_input) takes a drop in the
// frame after the one whose event pump brought it: the wait does not block
// while a drop is there to take, and blocks again once it was taken.
TEST(DroppedFiles, AWaitingLoopTakesThemInTheNextFrame) {
    AnimationWindow window(0, 0, 300, 200, "waiting drop target");
    const Uint32 id = SDL_GetWindowID(sdlWindowTitled("waiting drop target"));
    for (int frame = 0; frame < 10 && window.has_pending_input(); ++frame) {
        window.next_frame();
    }
    ASSERT_FALSE(window.has_pending_input());

    pushDrop(SDL_DROPFILE, id, "/home/user/report.pdf");
    window.next_frame();
    EXPECT_TRUE(window.has_pending_input()) << "the drop waits for the next frame";
    EXPECT_TRUE(window.wait_for_input(30.0));
    EXPECT_EQ(window.get_dropped_files(), (std::vector<std::string>{"/home/user/report.pdf"}));

    // Taken, it keeps no loop from waiting.
    for (int frame = 0; frame < 10 && window.has_pending_input(); ++frame) {
        window.next_frame();
    }
    EXPECT_TRUE(window.get_dropped_files().empty());
    EXPECT_FALSE(window.has_pending_input());
}

}  // namespace
