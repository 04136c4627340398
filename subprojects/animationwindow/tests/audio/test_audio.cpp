/*
 * Plays generated sound files through clips on SDL's dummy driver and checks what reaches the
 * mixer. Replacements of Mix_OpenAudio and Mix_Quit count the clips' calls before passing them on,
 * and the fixture clears those counts before each test. MixerTap counts the frames mixed, and
 * deviceOpenings() shows how many openings are held. SDL's audio is started once for the suite,
 * while the clips are locals of the test bodies, so they are gone when TearDown demands a closed
 * device.
 */
#include "Audio.h"

#include "audio_test_support.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Calls of the clips into the mixer's process-wide set-up and shut-down,
// counted on their way to the real functions: the executable's definitions
// take precedence over the shared library's.
namespace mixerCalls {
int deviceOpens = 0;
int quits = 0;
// deviceOpenings() at each Mix_Quit.
std::vector<int> openingsAtQuit;
}  // namespace mixerCalls

extern "C" int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
    using Real = int (*)(int, Uint16, int, int);
    // RTLD_NEXT finds the definition that follows this one in the search order, which is the
    // library's; an ordinary lookup by name could return this function and recurse without end.
    // The static keeps the result, so the lookup happens once.
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_OpenAudio"));
    // Counted before the real call, so an opening that fails is counted as well.
    ++mixerCalls::deviceOpens;
    return real(frequency, format, channels, chunkSize);
}

extern "C" void Mix_Quit() {
    using Real = void (*)();
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_Quit"));
    ++mixerCalls::quits;
    // Read before the real shut-down runs, so the entry shows the state in which the caller asked
    // for it; TearDown checks that each entry is 0.
    mixerCalls::openingsAtQuit.push_back(Mix_QuerySpec(nullptr, nullptr, nullptr));
    real();
}

namespace {

using Vantor::Audio;
using namespace Vantor::testing;
namespace fs = std::filesystem;

// The message of the runtime error that `action` throws, or a note that it
// threw none.
template <typename Action>
std::string runtimeErrorOf(Action&& action) {
    // Only runtime errors are turned into text. An exception of another type passes through and
    // fails the test.
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no runtime error)";
}

constexpr std::uint32_t EFFECT_FRAMES = 4410;  // 0.1 s
constexpr int MUSIC_MPEG_FRAMES = 10;           // 11520 frames, about 0.26 s
constexpr long MUSIC_FRAMES = MUSIC_MPEG_FRAMES * MP3_FRAME_SAMPLES;

class AudioTest : public ::testing::Test {
protected:
    // The driver variable has to be set before SDL_Init, because SDL chooses its audio driver
    // while the subsystem starts.
    static void SetUpTestSuite() {
        useDummyAudioDriver();
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            FAIL() << "SDL audio: " << SDL_GetError();
        }
    }

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's files.
        directory = fs::temp_directory_path() /
                    ("vantor_audio_" + std::to_string(getpid()) + "_" + test->name());
        fs::create_directories(directory);
        // The counts of openings in the tests are absolute, so they hold only when a test starts
        // from a closed device.
        ASSERT_EQ(deviceOpenings(), 0) << "a previous test left the device open";
        mixerCalls::deviceOpens = 0;
        mixerCalls::quits = 0;
        mixerCalls::openingsAtQuit.clear();
    }

    void TearDown() override {
        fs::remove_all(directory);
        EXPECT_EQ(deviceOpenings(), 0) << "every clip is gone, so the device must be closed";
        // The mixer's decoders are shut down only once no clip can need them.
        for (int openings : mixerCalls::openingsAtQuit) {
            EXPECT_EQ(openings, 0) << "Mix_Quit while the device was still open";
        }
    }

    fs::path file(const std::string& name) const { return directory / name; }

    // Writing again under a name replaces the earlier file. Tests use this to repair a broken file
    // or to swap the sound behind a clip that is already loaded.
    fs::path wav(const std::string& name, std::uint32_t frames = EFFECT_FRAMES) const {
        writeWav(file(name), frames);
        return file(name);
    }

    fs::path mp3(const std::string& name, int mpegFrames = MUSIC_MPEG_FRAMES) const {
        writeSilentMp3(file(name), mpegFrames);
        return file(name);
    }

    fs::path directory;
};

TEST_F(AudioTest, DefaultClipReportsItsPlaceholderPath) {
    // The placeholder is a relative path, so a file of that name in the working directory would
    // change the outcome of the test.
    ASSERT_FALSE(fs::exists("non existent file"));
    Audio clip;
    EXPECT_EQ(runtimeErrorOf([&] { clip.play(0); }),
              "The audio file located at: non existent file\ncould not be found.");
    EXPECT_EQ(deviceOpenings(), 0);
}

struct FailureCase {
    std::string fileName;
    // What the file holds: "" for no file at all.
    std::string contents;
    int loops;
    // The whole message, or its beginning when SDL's details follow.
    std::string message;
    bool detailsFollow;
    // Serves two checks while the clip lives: how many openings are held, and how many calls of
    // Mix_OpenAudio the case made, its retry included.
    int openingsAfterwards;
};

TEST_F(AudioTest, FailuresReportTheirMessage) {
    const std::string notFound = "\ncould not be found.";
    const std::string unrecognized = "Unrecognized audio format! Please only use .wav or .mp3 files";
    const std::string negative = "Number of loops must be positive!";
    const std::vector<FailureCase> cases = {
        {"missing.wav", "", 0, "The audio file located at: " + file("missing.wav").string() + notFound, false, 0},
        {"missing.mp3", "", 3, "The audio file located at: " + file("missing.mp3").string() + notFound, false, 0},
        // The device is opened before the ending is looked at.
        {"upper.WAV", "wav", 0, unrecognized, false, 1},
        {"mixed.Mp3", "mp3", 0, unrecognized, false, 1},
        {"other.ogg", "wav", 0, unrecognized, false, 1},
        {"noending", "wav", 0, unrecognized, false, 1},
        {"broken.wav", "not a sound file at all", 0, "Failed to load sound effect. \nError details: ", true, 1},
        {"broken.mp3", "not a sound file at all", 0, "Failed to load music. \nError details: ", true, 1},
        // The count is checked before the file is looked at or the device opened.
        {"missing.wav", "", -1, negative, false, 0},
        {"present.wav", "wav", -1, negative, false, 0},
        {"present.mp3", "mp3", -5, negative, false, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.fileName + " with loops " + std::to_string(c.loops));
        fs::remove(file(c.fileName));
        // "wav" and "mp3" ask for a valid generated sound, and other non-empty text is written as
        // it is. Thus upper.WAV holds good sound data, and only its ending can be the reason for
        // the rejection.
        if (c.contents == "wav") {
            wav(c.fileName);
        } else if (c.contents == "mp3") {
            mp3(c.fileName);
        } else if (!c.contents.empty()) {
            writeText(file(c.fileName), c.contents);
        }
        // The counter runs on through all cases of this test, so each case compares with its value
        // at the start.
        const int opensBefore = mixerCalls::deviceOpens;
        {
            Audio clip(file(c.fileName));
            const std::string message = runtimeErrorOf([&] { clip.play(c.loops); });
            if (c.detailsFollow) {
                EXPECT_EQ(message.substr(0, c.message.size()), c.message);
                EXPECT_GT(message.size(), c.message.size()) << "SDL's reason is missing";
            } else {
                EXPECT_EQ(message, c.message);
            }
            EXPECT_EQ(deviceOpenings(), c.openingsAfterwards);
            // The clip stays unloaded: the same failure again, without a second opening.
            EXPECT_EQ(runtimeErrorOf([&] { clip.play(c.loops); }), message);
            EXPECT_EQ(deviceOpenings(), c.openingsAfterwards);
            EXPECT_EQ(mixerCalls::deviceOpens - opensBefore, c.openingsAfterwards);
        }
        EXPECT_EQ(deviceOpenings(), 0);
    }
}

TEST_F(AudioTest, DeviceFailureIsReportedWithSdlsReason) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Audio clip(wav("beep.wav"));
    const std::string message = runtimeErrorOf([&] { clip.play(0); });
    // The working driver is restored before any check, so that a failed expectation here does not
    // leave the later tests without audio.
    useDummyAudioDriver();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();

    const std::string prefix = "Failed to open the audio device.\nError details: ";
    EXPECT_EQ(message.substr(0, prefix.size()), prefix);
    EXPECT_GT(message.size(), prefix.size());
    EXPECT_EQ(deviceOpenings(), 0);
    // Once the device can be opened the same clip plays.
    clip.play(0);
    EXPECT_EQ(deviceOpenings(), 1);
}

TEST_F(AudioTest, NothingIsTouchedBeforeTheFirstPlay) {
    Audio clip(file("later.wav"));
    EXPECT_EQ(deviceOpenings(), 0);
    // The missing file is noticed before the device is opened, which is why the count is still 0
    // afterwards.
    EXPECT_NE(runtimeErrorOf([&] { clip.play(0); }), "(no runtime error)");
    EXPECT_EQ(deviceOpenings(), 0);

    // The file appears afterwards: the same clip now loads and plays.
    wav("later.wav");
    clip.play(0);
    EXPECT_EQ(deviceOpenings(), 1);
}

TEST_F(AudioTest, ClipWhoseLoadFailedKeepsItsOpeningForTheRetry) {
    writeText(file("fixed.wav"), "not yet a sound");
    Audio clip(file("fixed.wav"));
    EXPECT_NE(runtimeErrorOf([&] { clip.play(0); }), "(no runtime error)");
    EXPECT_EQ(deviceOpenings(), 1);

    wav("fixed.wav");
    clip.play(0);
    // The failed attempt already took the opening. A retry that opened again would make both this
    // count and deviceOpens 2.
    EXPECT_EQ(deviceOpenings(), 1);
    EXPECT_EQ(mixerCalls::deviceOpens, 1);
}

TEST_F(AudioTest, DeviceIsOpenedOncePerClipWithFixedParameters) {
    Audio clip(wav("beep.wav"));
    clip.load();
    clip.play(0);
    clip.play(0);
    EXPECT_EQ(deviceOpenings(), 1);
    EXPECT_EQ(mixerCalls::deviceOpens, 1);

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
}

TEST_F(AudioTest, SoundEffectPlaysOncePlusItsRepetitions) {
    Audio clip(wav("beep.wav"));
    // load() opens the device without starting a sound, so the tap can be in place before the
    // first frame is mixed.
    clip.load();
    MixerTap::attach();
    for (int loops : {0, 1, 3}) {
        SCOPED_TRACE(loops);
        MixerTap::reset();
        clip.play(loops);
        ASSERT_TRUE(MixerTap::waitForSoundEffects());
        // The count can be exact because every sample of the file is non-zero and silence adds
        // nothing: 3 loops mean 4 plays, so 4 * 4410 = 17640 frames.
        EXPECT_EQ(MixerTap::nonSilentFrames, (loops + 1) * long{EFFECT_FRAMES});
    }

    // Loaded once: a new file under the same name changes nothing.
    wav("beep.wav", 2 * EFFECT_FRAMES);
    MixerTap::reset();
    clip.play(0);
    ASSERT_TRUE(MixerTap::waitForSoundEffects());
    // Reading the replaced file would give 8820 frames; 4410 shows that the sound in memory was
    // used.
    EXPECT_EQ(MixerTap::nonSilentFrames, long{EFFECT_FRAMES});
}

// The generated MP3 is silent, so non-zero frames cannot be counted. The test instead adds up the
// buffers after which music was still playing.
TEST_F(AudioTest, MusicPlaysOncePlusItsRepetitions) {
    Audio clip(mp3("tune.mp3"));
    clip.load();
    MixerTap::attach();
    for (int loops : {0, 1, 2}) {
        SCOPED_TRACE(loops);
        MixerTap::reset();
        clip.play(loops);
        ASSERT_TRUE(MixerTap::waitForMusicEnd());
        // Counted in whole mixing buffers, so allow well under one play of slack.
        EXPECT_NEAR(MixerTap::framesWithMusic, (loops + 1) * MUSIC_FRAMES, MUSIC_FRAMES / 2);
    }
}

TEST_F(AudioTest, DestroyingOneClipLeavesTheOthersPlaying) {
    std::optional<Audio> effect(std::in_place, wav("beep.wav"));
    std::optional<Audio> music(std::in_place, mp3("tune.mp3"));
    effect->play(0);
    music->play(1000);  // several minutes long
    EXPECT_EQ(deviceOpenings(), 2);
    MixerTap::attach();

    {
        // This clip was never loaded and holds no opening, so its end must not lower the count of
        // the two others.
        Audio neverPlayed(wav("unused.wav"));
    }
    effect.reset();
    EXPECT_EQ(deviceOpenings(), 1);
    EXPECT_EQ(mixerCalls::quits, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Clearing the counters here means that the frames awaited next were mixed after the effect
    // was destroyed, not before.
    MixerTap::reset();
    // More than 8192 frames, about 0.19 s of sound, have to arrive within the ten seconds that
    // waitUntil allows by default.
    EXPECT_TRUE(waitUntil([] { return MixerTap::framesWithMusic > 4 * 2048; }))
        << "music stopped when another clip went away";

    // The other way round: the remaining music goes, a new effect still sounds.
    Audio laterEffect(wav("later.wav"));
    laterEffect.load();
    EXPECT_EQ(deviceOpenings(), 2);
    music.reset();
    EXPECT_EQ(deviceOpenings(), 1);
    MixerTap::attach();
    laterEffect.play(0);
    ASSERT_TRUE(MixerTap::waitForSoundEffects());
    EXPECT_EQ(MixerTap::nonSilentFrames, long{EFFECT_FRAMES});
}

TEST_F(AudioTest, DeviceClosesWithTheLastClip) {
    std::optional<Audio> first(std::in_place, wav("first.wav"));
    std::optional<Audio> second(std::in_place, mp3("second.mp3"));
    first->play(0);
    second->play(0);
    EXPECT_EQ(deviceOpenings(), 2);
    second.reset();
    EXPECT_EQ(deviceOpenings(), 1);
    // A shut-down is due only when the last opening is given back, so the count stays 0 here and
    // reaches 1 after first.reset().
    EXPECT_EQ(mixerCalls::quits, 0);
    first.reset();
    EXPECT_EQ(deviceOpenings(), 0);
    EXPECT_EQ(mixerCalls::quits, 1);
}

TEST_F(AudioTest, MovingAClipMovesItsOpening) {
    Audio original(wav("beep.wav"));
    original.load();
    Audio moved(std::move(original));
    EXPECT_EQ(deviceOpenings(), 1);
    // The emptied clip is a default clip again and has nothing to give back.
    EXPECT_EQ(runtimeErrorOf([&] { original.play(0); }),
              "The audio file located at: non existent file\ncould not be found.");
    {
        // Moving from the emptied clip and destroying the result must not close the device, which
        // now belongs to `moved`.
        Audio discarded(std::move(original));
    }
    EXPECT_EQ(deviceOpenings(), 1);

    MixerTap::attach();
    moved.play(1);
    ASSERT_TRUE(MixerTap::waitForSoundEffects());
    // Two plays of 4410 frames show that the loaded sound moved along with the opening.
    EXPECT_EQ(MixerTap::nonSilentFrames, 2 * long{EFFECT_FRAMES});

    // Assigning over a loaded clip gives that clip's opening back.
    Audio target(mp3("tune.mp3"));
    target.load();
    EXPECT_EQ(deviceOpenings(), 2);
    // Before this, `target` and `moved` hold one opening each. The assignment releases the one of
    // `target` and takes over the other, so 2 becomes 1.
    target = std::move(moved);
    EXPECT_EQ(deviceOpenings(), 1);
    MixerTap::reset();
    target.play(0);
    ASSERT_TRUE(MixerTap::waitForSoundEffects());
    EXPECT_EQ(MixerTap::nonSilentFrames, long{EFFECT_FRAMES});
}

}  // namespace
