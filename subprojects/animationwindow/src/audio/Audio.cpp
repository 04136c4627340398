#include "Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace Vantor {

namespace {

constexpr int FREQUENCY = 44100;
constexpr Uint16 SAMPLE_FORMAT = AUDIO_S16LSB;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_SIZE = 2048;
// Mix_PlayChannel's first free channel.
constexpr int ANY_CHANNEL = -1;

const char* const DEFAULT_PATH = "non existent file";

std::runtime_error errorWithDetails(const std::string& what) {
    return std::runtime_error(what + "\nError details: " + SDL_GetError());
}

// Sound effects take the number of repetitions after the first play, music
// the number of plays, so the same count means the same thing for both.
int musicPlayCount(int repetitions) {
    return repetitions == std::numeric_limits<int>::max() ? repetitions : repetitions + 1;
}

}  // namespace

Audio::DeviceOpening Audio::DeviceOpening::open() {
    if (Mix_OpenAudio(FREQUENCY, SAMPLE_FORMAT, OUTPUT_CHANNELS, CHUNK_SIZE) < 0) {
        throw errorWithDetails("Failed to open the audio device.");
    }
    DeviceOpening opening;
    opening.held = true;
    return opening;
}

Audio::DeviceOpening::DeviceOpening(DeviceOpening&& other) noexcept : held(std::exchange(other.held, false)) {}

Audio::DeviceOpening& Audio::DeviceOpening::operator=(DeviceOpening&& other) noexcept {
    if (this != &other) {
        release();
        held = std::exchange(other.held, false);
    }
    return *this;
}

Audio::DeviceOpening::~DeviceOpening() {
    release();
}

void Audio::DeviceOpening::release() noexcept {
    if (!held) {
        return;
    }
    held = false;
    Mix_CloseAudio();
    // Mix_Quit shuts the decoders down for the whole process: only once no
    // opening, and so no loaded clip, is left.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        Mix_Quit();
    }
}

void Audio::ChunkDeleter::operator()(Mix_Chunk* chunk) const noexcept {
    Mix_FreeChunk(chunk);
}

void Audio::MusicDeleter::operator()(Mix_Music* music) const noexcept {
    Mix_FreeMusic(music);
}

Audio::Audio() : Audio(DEFAULT_PATH) {}

Audio::Audio(std::filesystem::path path) : path(std::move(path)) {}

Audio::~Audio() = default;

Audio::Audio(Audio&& other) noexcept
    : path(std::exchange(other.path, DEFAULT_PATH)),
      device(std::move(other.device)),
      music(std::move(other.music)),
      chunk(std::move(other.chunk)) {}

Audio& Audio::operator=(Audio&& other) noexcept {
    // The clip this one held ends up in `taken` and is released in the proper
    // order when it goes out of scope.
    Audio taken(std::move(other));
    swap(taken);
    return *this;
}

void Audio::swap(Audio& other) noexcept {
    using std::swap;
    swap(path, other.path);
    swap(device, other.device);
    swap(music, other.music);
    swap(chunk, other.chunk);
}

void Audio::load() {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        throw std::runtime_error("The audio file located at: " + path.string() + "\ncould not be found.");
    }
    // The device is opened before the format is known, so a clip whose file
    // turns out unusable keeps its opening until it is destroyed; a retry
    // reuses it.
    if (!device.isHeld()) {
        device = DeviceOpening::open();
    }
    const std::string file = path.string();
    if (file.ends_with(".wav")) {
        chunk.reset(Mix_LoadWAV(file.c_str()));
        if (!chunk) {
            throw errorWithDetails("Failed to load sound effect. ");
        }
        return;
    }
    if (file.ends_with(".mp3")) {
        music.reset(Mix_LoadMUS(file.c_str()));
        if (!music) {
            throw errorWithDetails("Failed to load music. ");
        }
        return;
    }
    throw std::runtime_error("Unrecognized audio format! Please only use .wav or .mp3 files");
}

void Audio::play(int loops) {
    if (loops < 0) {
        throw std::runtime_error("Number of loops must be positive!");
    }
    if (!music && !chunk) {
        load();
    }
    // A full mixer or a failing decoder only means the clip is not heard.
    if (music) {
        Mix_PlayMusic(music.get(), musicPlayCount(loops));
    } else {
        Mix_PlayChannel(ANY_CHANNEL, chunk.get(), loops);
    }
}

}  // namespace Vantor
