#include "XvfbEnvironment.h"

#include <gtest/gtest.h>

// Entry point of every GUI test binary: GoogleTest with a private X display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Vantor::testing::XvfbEnvironment);  // GoogleTest takes ownership
    return RUN_ALL_TESTS();
}
