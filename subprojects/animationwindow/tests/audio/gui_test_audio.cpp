// The window's play_audio, in a real window whose SDL set-up also started
// the audio subsystem.
#include "AnimationWindow.h"
#include "Audio.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace Vantor::testing;

TEST(WindowAudio, PlayAudioPlaysTheClipWithItsCount) {
    useDummyAudioDriver();  // before the window initialises SDL's audio
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantor_window_audio_" + std::to_string(getpid()) + ".wav");
    constexpr std::uint32_t FRAMES = 4410;
    writeWav(file, FRAMES);
    {
        Vantor::AnimationWindow window(50, 50, 200, 100, "audio");
        Vantor::Audio clip(file);
        clip.load();
        MixerTap::attach();
        window.play_audio(clip, 2);
        EXPECT_EQ(deviceOpenings(), 1);
        ASSERT_TRUE(MixerTap::waitForSoundEffects());
        EXPECT_EQ(MixerTap::nonSilentFrames, 3 * long{FRAMES});

        EXPECT_THROW(window.play_audio(clip, -1), std::runtime_error);
    }
    EXPECT_EQ(deviceOpenings(), 0);
    std::filesystem::remove(file);
}

}  // namespace
