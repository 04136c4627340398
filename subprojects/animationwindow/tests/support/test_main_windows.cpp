#include <SDL_main.h>
#include <gtest/gtest.h>

// Entry point of every test binary on Windows, where the toolkit's programs
// start through SDL's wrapper of the platform's entry point (SDL_main.h
// renames this function, and SDL2main calls it with the command line in
// UTF-8): GoogleTest, its GUI tests on the desktop the program runs on
// (under Wine, the X display that Wine shows its windows on). A Windows
// program cannot start an X server of its own.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
