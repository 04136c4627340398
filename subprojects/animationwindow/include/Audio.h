#pragma once

#include <filesystem>
#include <memory>

// As SDL_mixer declares them; only pointers to them are held here.
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Vantor {

// A sound clip: a sound effect from a ".wav" file or music from an ".mp3"
// file (the ending is compared with exact case). Nothing is read and no audio
// device is opened until the first play, so a missing file is reported by
// play(), not by the constructor:
//
//     Vantor::Audio beep("beep.wav");
//     beep.play(0);   // loads, then plays once
//     beep.play(2);   // plays three times in a row
//
// Sound effects are mixed over each other on up to 8 channels (when all are
// busy a new one is not heard); one music plays at a time, and playing music
// replaces the music that is playing. A loaded clip is never reloaded.
//
// Each clip that got as far as opening the device holds one opening of it
// (44100 Hz, signed 16-bit little-endian, stereo, 2048-frame chunks) until it
// is destroyed. The device and the mixer's decoders are shut down only when
// the last opening is given back, so destroying one clip never cuts off
// another. Movable, not copyable; a moved-from clip is like a default one.
// Use on the window's thread.
class Audio {
public:
    // A clip for the file "non existent file".
    Audio();
    explicit Audio(std::filesystem::path path);
    ~Audio();

    Audio(Audio&& other) noexcept;
    Audio& operator=(Audio&& other) noexcept;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device (once per clip) and loads the file. Throws
    // std::runtime_error when the file is missing, the device cannot be
    // opened, the file cannot be decoded or its ending is neither ".wav" nor
    // ".mp3"; the clip then stays unloaded and can be played again later.
    void load();

    // Plays the clip, loading it first if needed. `loops` is the number of
    // repetitions after the first play, for sound effects and music alike:
    // 0 plays the clip once, n plays it n + 1 times. A negative count throws
    // std::runtime_error before the file is looked at. Other errors as load().
    void play(int loops);

private:
    // One opening of the process-wide audio device. The mixer counts
    // openings and really closes the device when the count reaches zero.
    class DeviceOpening {
    public:
        // Holds nothing.
        DeviceOpening() = default;
        // Throws std::runtime_error when the device cannot be opened.
        static DeviceOpening open();
        DeviceOpening(DeviceOpening&& other) noexcept;
        DeviceOpening& operator=(DeviceOpening&& other) noexcept;
        DeviceOpening(const DeviceOpening&) = delete;
        DeviceOpening& operator=(const DeviceOpening&) = delete;
        ~DeviceOpening();

        bool isHeld() const noexcept { return held; }

    private:
        void release() noexcept;

        bool held = false;
    };

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const noexcept;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const noexcept;
    };

    void swap(Audio& other) noexcept;

    // Declared so that destruction frees the sound data first, then gives the
    // device back: the mixer must not lose its device (or its decoders) while
    // it still holds loaded sound.
    std::filesystem::path path;
    DeviceOpening device;
    // The loaded clip, if any: music for ".mp3", chunk for ".wav".
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
};

}  // namespace Vantor
