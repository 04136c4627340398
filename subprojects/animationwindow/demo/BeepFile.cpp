/*
 * Synthesizes a short stereo tone in memory as a complete WAV file and keeps it on disk for as
 * long as its owner lives. The constructor picks the path, has the header and samples rendered
 * into one byte buffer and writes that out in one go; the destructor deletes the file.
 */
#include "BeepFile.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo {

namespace {

constexpr std::uint32_t SAMPLE_RATE = 44100;
constexpr std::uint16_t CHANNELS = 2;
constexpr std::uint16_t BITS_PER_SAMPLE = 16;
constexpr double PITCH_HZ = 660.0;
constexpr double SECONDS = 0.25;

// WAV numbers are little-endian whatever the machine.
void putLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; i++) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void putText(std::vector<char>& bytes, const char* text) {
    for (; *text != '\0'; text++) {
        bytes.push_back(*text);
    }
}

// A sine tone that fades out, so that it ends without a click.
std::vector<char> beepWav() {
    // 44100 * 0.25 gives 11025 frames of 4 bytes each, so 44100 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(SAMPLE_RATE * SECONDS);
    const std::uint32_t blockAlign = CHANNELS * BITS_PER_SAMPLE / 8;
    const std::uint32_t dataSize = frames * blockAlign;

    std::vector<char> bytes;
    putText(bytes, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 44136 here, for a file of 44144 bytes.
    putLittleEndian(bytes, 36 + dataSize, 4);
    putText(bytes, "WAVEfmt ");
    putLittleEndian(bytes, 16, 4);  // size of the format chunk
    putLittleEndian(bytes, 1, 2);   // PCM
    putLittleEndian(bytes, CHANNELS, 2);
    putLittleEndian(bytes, SAMPLE_RATE, 4);
    putLittleEndian(bytes, SAMPLE_RATE * blockAlign, 4);
    putLittleEndian(bytes, blockAlign, 2);
    putLittleEndian(bytes, BITS_PER_SAMPLE, 2);
    putText(bytes, "data");
    putLittleEndian(bytes, dataSize, 4);
    for (std::uint32_t frame = 0; frame < frames; frame++) {
        const double time = static_cast<double>(frame) / SAMPLE_RATE;
        const double fade = 1.0 - static_cast<double>(frame) / frames;
        // The peak of 12000 stays well within the 16-bit range of 32767.
        const auto sample = static_cast<std::int16_t>(std::sin(2.0 * std::numbers::pi * PITCH_HZ * time) * fade * 12000.0);
        for (int channel = 0; channel < CHANNELS; channel++) {
            // Negative samples go out in two's complement: -2 becomes 0xFFFE, stored as FE FF.
            putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
        }
    }
    return bytes;
}

}  // namespace

// The process id keeps demos running side by side apart; gui_test_demo.cpp rebuilds this name, so
// change both together.
BeepFile::BeepFile()
    : file(std::filesystem::temp_directory_path() / ("animationwindow-demo-beep-" + std::to_string(getpid()) + ".wav")) {
    const std::vector<char> bytes = beepWav();
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("Could not write the demo's sound to " + file.string());
    }
}

BeepFile::~BeepFile() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which in a destructor would end
    // the program.
    std::filesystem::remove(file, ignored);
}

}  // namespace demo
