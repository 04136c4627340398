#pragma once

// Helpers of the audio tests: sound files made on the spot, the count of the
// device's openings and a tap on the mixer's output.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Vantor::testing {

// The device format: 44100 Hz, 16-bit stereo, four bytes per frame.
inline constexpr int AUDIO_FREQUENCY = 44100;
inline constexpr int AUDIO_FRAME_BYTES = 4;

// A PCM WAV file in the device format, every sample of both channels set to
// `sampleValue`: mixed alone at full volume it comes out unchanged, so its
// frames can be counted in the mixer's output.
void writeWav(const std::filesystem::path& path, std::uint32_t frames, std::int16_t sampleValue = 8000);

// Frames of audio in one MPEG-1 Layer III frame.
inline constexpr int MP3_FRAME_SAMPLES = 1152;

// A valid MP3 stream of silence: MPEG-1 Layer III frames at 128 kbit/s,
// 44100 Hz, mono, whose side information and main data are all zero.
void writeSilentMp3(const std::filesystem::path& path, int mpegFrames);

void writeText(const std::filesystem::path& path, const std::string& text);

// How many openings of the audio device are held right now; 0 when closed.
int deviceOpenings();

bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

// Counts what the mixer puts out. Attach once a clip holds the device open
// and before the sound to be counted starts.
class MixerTap {
public:
    static void attach();
    static void reset();
    static bool waitForSoundEffects();
    static bool waitForMusicEnd();

    // Frames in which any channel is not zero.
    static std::atomic<long> nonSilentFrames;
    // Frames of the mixing buffers that music filled to the end.
    static std::atomic<long> framesWithMusic;
    static std::atomic<bool> musicFinished;

private:
    static void onMixed(void*, Uint8* stream, int length);
    static void onMusicFinished();
};

// Makes the audio of this process go to SDL's dummy driver, which consumes
// the mixed sound in real time without any sound hardware.
void useDummyAudioDriver();

}  // namespace Vantor::testing
