#pragma once

// Helpers of the audio tests: sound files made on the spot, the count of the
// device's openings and a tap on the mixer's output.

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Vantor::testing {

// The device format: 44100 Hz, 16-bit stereo, four bytes per frame.
inline constexpr int AUDIO_FREQUENCY = 44100;
inline constexpr int AUDIO_FRAME_BYTES = 4;

// A PCM WAV file in the device format, every sample of both channels set to
// `sampleValue`: mixed alone at full volume it comes out unchanged, so its
// frames can be counted in the mixer's output.
inline void writeWav(const std::filesystem::path& path, std::uint32_t frames, std::int16_t sampleValue = 8000) {
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.put(static_cast<char>(value >> shift));
        }
    };
    auto put16 = [&](std::uint16_t value) {
        out.put(static_cast<char>(value));
        out.put(static_cast<char>(value >> 8));
    };
    const std::uint32_t dataBytes = frames * AUDIO_FRAME_BYTES;
    out << "RIFF";
    put32(36 + dataBytes);
    out << "WAVE" << "fmt ";
    put32(16);  // size of the format block
    put16(1);   // PCM
    put16(2);   // channels
    put32(AUDIO_FREQUENCY);
    put32(AUDIO_FREQUENCY * AUDIO_FRAME_BYTES);  // bytes per second
    put16(AUDIO_FRAME_BYTES);                    // bytes per frame
    put16(16);                                   // bits per sample
    out << "data";
    put32(dataBytes);
    for (std::uint32_t sample = 0; sample < 2 * frames; ++sample) {
        put16(static_cast<std::uint16_t>(sampleValue));
    }
}

// Frames of audio in one MPEG-1 Layer III frame.
inline constexpr int MP3_FRAME_SAMPLES = 1152;

// A valid MP3 stream of silence: MPEG-1 Layer III frames at 128 kbit/s,
// 44100 Hz, mono, whose side information and main data are all zero.
inline void writeSilentMp3(const std::filesystem::path& path, int mpegFrames) {
    constexpr int FRAME_BYTES = 144 * 128000 / AUDIO_FREQUENCY;  // 417, without padding
    std::vector<char> frame(FRAME_BYTES, 0);
    frame[0] = static_cast<char>(0xFF);  // sync
    frame[1] = static_cast<char>(0xFB);  // sync, MPEG-1, Layer III, no CRC
    frame[2] = static_cast<char>(0x90);  // 128 kbit/s, 44100 Hz, no padding
    frame[3] = static_cast<char>(0xC0);  // mono
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < mpegFrames; ++i) {
        out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    }
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// How many openings of the audio device are held right now; 0 when closed.
inline int deviceOpenings() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr);
}

inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Counts what the mixer puts out. Attach once a clip holds the device open
// and before the sound to be counted starts.
class MixerTap {
public:
    static void attach() {
        reset();
        Mix_SetPostMix(&onMixed, nullptr);
        Mix_HookMusicFinished(&onMusicFinished);
    }
    static void reset() {
        nonSilentFrames = 0;
        framesWithMusic = 0;
        musicFinished = false;
    }
    static bool waitForSoundEffects() {
        return waitUntil([] { return Mix_Playing(-1) == 0; });
    }
    static bool waitForMusicEnd() {
        return waitUntil([] { return musicFinished.load(); });
    }

    // Frames in which any channel is not zero.
    static inline std::atomic<long> nonSilentFrames{0};
    // Frames of the mixing buffers that music filled to the end.
    static inline std::atomic<long> framesWithMusic{0};
    static inline std::atomic<bool> musicFinished{false};

private:
    static void onMixed(void*, Uint8* stream, int length) {
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        const int frames = length / AUDIO_FRAME_BYTES;
        long loud = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (samples[2 * frame] != 0 || samples[2 * frame + 1] != 0) {
                ++loud;
            }
        }
        nonSilentFrames += loud;
        if (Mix_PlayingMusic()) {
            framesWithMusic += frames;
        }
    }
    static void onMusicFinished() { musicFinished = true; }
};

// Makes the audio of this process go to SDL's dummy driver, which consumes
// the mixed sound in real time without any sound hardware.
inline void useDummyAudioDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace Vantor::testing
