/*
 * Builds small sound files byte by byte and observes what SDL_mixer plays. The mixer's callbacks
 * add to atomic counters and set a flag from the audio thread, while the test thread polls through
 * a shared wait with a deadline. Counters keep growing across sounds until they are reset, so a
 * count covers everything mixed since then.
 */
#include "audio_test_support.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace Vantor::testing {

void writeWav(const std::filesystem::path& path, std::uint32_t frames, std::int16_t sampleValue) {
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Lowest byte first, as RIFF requires: 44100 (0xAC44) goes out as 44 AC 00 00.
            out.put(static_cast<char>(value >> shift));
        }
    };
    auto put16 = [&](std::uint16_t value) {
        out.put(static_cast<char>(value));
        out.put(static_cast<char>(value >> 8));
    };
    const std::uint32_t dataBytes = frames * AUDIO_FRAME_BYTES;
    out << "RIFF";
    // Counts the bytes after this field: 36 of header plus the samples, so 4410 frames give 36 +
    // 17640 = 17676.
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

void writeSilentMp3(const std::filesystem::path& path, int mpegFrames) {
    // The integer division drops the fraction of 417.96; the length must match the clear padding
    // bit, or the next header is not where a decoder looks.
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

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int deviceOpenings() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::atomic<long> MixerTap::nonSilentFrames{0};
std::atomic<long> MixerTap::framesWithMusic{0};
std::atomic<bool> MixerTap::musicFinished{false};

void MixerTap::attach() {
    reset();
    Mix_SetPostMix(&onMixed, nullptr);
    Mix_HookMusicFinished(&onMusicFinished);
}

void MixerTap::reset() {
    nonSilentFrames = 0;
    framesWithMusic = 0;
    musicFinished = false;
}

bool MixerTap::waitForSoundEffects() {
    return waitUntil([] { return Mix_Playing(-1) == 0; });
}

// The flag stays set until reset(), so music that ended earlier satisfies this at once.
bool MixerTap::waitForMusicEnd() {
    return waitUntil([] { return musicFinished.load(); });
}

void MixerTap::onMixed(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int frames = length / AUDIO_FRAME_BYTES;
    long loud = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (samples[2 * frame] != 0 || samples[2 * frame + 1] != 0) {
            ++loud;
        }
    }
    nonSilentFrames += loud;
    // Asked once per mixed buffer, which therefore counts whole or not at all.
    if (Mix_PlayingMusic()) {
        framesWithMusic += frames;
    }
}

void MixerTap::onMusicFinished() {
    musicFinished = true;
}

void useDummyAudioDriver() {
    // The 1 replaces a value already set; SDL reads the variable when its audio starts, so a later
    // call has no effect on it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace Vantor::testing
