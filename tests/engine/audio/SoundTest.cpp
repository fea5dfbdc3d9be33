/*
 * Exercises Sound against the live mixer: each test opens SDL audio and the mixer through
 * SoundClass, writes square-wave tones from toneWav into a temporary directory, and checks the
 * sound's instances list against what Mix_Playing, Mix_GetChunk and the finish count report. The
 * first argument of play is a loop count, with -2 taking the sound's defaultLoops, and the second
 * names an entry of instances; for pause, setVolume and the queries, -1 covers every entry. The
 * last two tests close the mixer in mid-test and open it again, so that the next case and TearDown
 * find it open.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace
{
// Atomic because the mixer may call countFinished from its audio thread while the test thread
// reads the count. It is global, so SetUp zeroes it for each test.
std::atomic<int> channelsFinished{0};

// The channel number is ignored: the count covers finishes and halts on every channel together.
void countFinished(int)
{
    ++channelsFinished;
}

// The mixer on SDL's dummy audio driver, which plays in real time, with a
// count of the channels that finished or were halted.
class SoundTest : public testing::Test
{
protected:
    // SDL's audio comes up before the mixer, and the count is zeroed before the callback goes in,
    // so no finish from a previous test is counted.
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
        channelsFinished = 0;
        Mix_ChannelFinished(countFinished);
        // The mixer marks a paused channel with the time of the pause, so
        // a pause at tick 0 would not count.
        while (SDL_GetTicks() == 0)
            SDL_Delay(1);
    }

    // Undoes SetUp in reverse order, dropping the callback before the mixer closes so that closing
    // adds nothing to the count.
    void TearDown() override
    {
        Mix_ChannelFinished(nullptr);
        SoundClass::deInit();
        SDL_Quit();
    }

    // Returns the path of the written file, ready for loadSound; at 22050 frames a second, 150 ms
    // makes 3307 frames.
    std::string tone(const std::string& name, const int& milliseconds) const
    {
        return dir.write(name, toneWav(milliseconds));
    }

    // True once no channel plays; false after five seconds.
    static bool waitForSilence()
    {
        // Polls every 5 ms, up to 1000 times.
        for (int waited = 0; waited < 5000; waited += 5)
        {
            if (Mix_Playing(-1) == 0)
                return true;
            SDL_Delay(5);
        }
        return false;
    }

    TempDir dir;
};
} // namespace

// The tone is long enough that the second play comes while the first still sounds; a halt and
// restart would add a second finish to the count.
TEST_F(SoundTest, TwoQuickPlaysPlayTheSampleOnce)
{
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 150)), 0);
    sound.play(-2, -1);
    sound.play(-2, -1);
    EXPECT_EQ(sound.instances.size(), 1u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    ASSERT_TRUE(waitForSilence());
    EXPECT_EQ(channelsFinished, 1) << "the second play neither restarted nor doubled the sound";
}

// The blocker holds a channel for three seconds, so the beep gets another one and remembers it.
TEST_F(SoundTest, PlayAfterTheSampleFinishedRestartsOnItsOwnChannel)
{
    Sound blocker;
    Sound sound;
    ASSERT_EQ(blocker.loadSound(tone("long.wav", 3000)), 0);
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 100)), 0);
    blocker.play(-2, -1);
    sound.play(-2, -1);
    ASSERT_EQ(sound.instances.size(), 1u);
    const int channel = sound.instances[0].channel;
    ASSERT_NE(channel, blocker.instances[0].channel);
    // No timeout here; the 100 ms beep ends long before the blocker, which keeps its channel
    // meanwhile.
    while (sound.isPlaying(-1))
        SDL_Delay(5);

    // With the first channel free again, the mixer would pick it for a
    // new sound; this one goes back to its own.
    blocker.stop(-1);
    // The sound must come back on its remembered channel and be the only channel playing, with no
    // new instance.
    sound.play(-2, -1);
    EXPECT_EQ(sound.instances.size(), 1u);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The first tone ends, and the mixer hands its free channel to the three-second second sound; the
// assert confirms that reuse.
TEST_F(SoundTest, PlayIsDroppedWhileAnotherSoundHoldsItsChannel)
{
    Sound first;
    Sound second;
    ASSERT_EQ(first.loadSound(tone("first.wav", 100)), 0);
    ASSERT_EQ(second.loadSound(tone("second.wav", 3000)), 0);
    first.play(-2, -1);
    ASSERT_TRUE(waitForSilence());
    second.play(-2, -1);
    ASSERT_EQ(second.instances[0].channel, first.instances[0].channel);

    // Replaying first must not take the channel: it still holds second's chunk, and the single
    // finish is first's own natural end.
    first.play(-2, -1);
    EXPECT_EQ(Mix_GetChunk(first.instances[0].channel), second.chunk);
    EXPECT_EQ(channelsFinished, 1) << "the second sound was not cut off";
}

// Entry 0 of an empty instances list names nothing, so no instance is created and every query
// reports the not-playing values.
TEST_F(SoundTest, PlayOfEntryZeroOnANeverPlayedSoundDoesNothing)
{
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 100)), 0);
    sound.play(-2, 0);
    EXPECT_TRUE(sound.instances.empty());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(sound.isPlaying(-1));
    EXPECT_EQ(sound.getVolume(-1), -1);
}

// A failed load returns 2 and clears chunk even after an earlier good load. The second file has a
// RIFF header but no wave data, so it fails in the same way.
TEST_F(SoundTest, MissingFileLoadsNothingAndPlaysNothing)
{
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 100)), 0);
    EXPECT_EQ(sound.loadSound(dir.file("missing.wav")), 2);
    EXPECT_EQ(sound.chunk, nullptr);
    sound.play(-2, -1);
    EXPECT_TRUE(sound.instances.empty());
    EXPECT_EQ(Mix_Playing(-1), 0);

    EXPECT_EQ(sound.loadSound(dir.write("not.wav", "RIFF but no wave at all")), 2);
    EXPECT_EQ(sound.chunk, nullptr);
}

// Reloading while the old sample plays halts its channel and empties instances.
TEST_F(SoundTest, LoadingAgainHaltsAndForgetsTheOldSample)
{
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("long.wav", 3000)), 0);
    sound.play(-2, -1);
    ASSERT_EQ(Mix_Playing(-1), 1);
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 100)), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(sound.instances.empty());
}

// With one instance, -1 and entry 0 reach the same channel, while entry 1 does not exist.
TEST_F(SoundTest, PauseResumeStopAndVolumeActOnTheSoundsChannel)
{
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("long.wav", 3000)), 0);
    sound.play(-2, -1);
    sound.pause(-1);
    EXPECT_TRUE(sound.isPaused(-1));
    EXPECT_TRUE(sound.isPaused(0));
    EXPECT_FALSE(sound.isPaused(1)) << "there is no entry 1";
    // A paused entry resumes where it was instead of starting over.
    sound.play(-2, 0);
    EXPECT_FALSE(sound.isPaused(0)) << "play of a paused entry resumes it";
    sound.togglePause(-1);
    EXPECT_TRUE(sound.isPaused(0));
    sound.togglePause(-1);
    EXPECT_FALSE(sound.isPaused(0));
    EXPECT_TRUE(sound.isPlaying(0));

    sound.setVolume(32, -1);
    EXPECT_EQ(sound.getVolume(-1), 32);
    sound.setVolume(100, 0);
    EXPECT_EQ(sound.getVolume(7), 100);
    // A volume for the missing entry 1 leaves entry 0 at 100.
    sound.setVolume(10, 1);
    EXPECT_EQ(sound.getVolume(0), 100);

    sound.stop(-1);
    EXPECT_FALSE(sound.isPlaying(-1));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// defaultLoops is used because play is given -2, and it is stored on the instance.
TEST_F(SoundTest, DefaultLoopsPlayTheSampleAgain)
{
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 100)), 0);
    sound.defaultLoops = 2;
    const Uint32 start = SDL_GetTicks();
    sound.play(-2, -1);
    ASSERT_EQ(sound.instances.size(), 1u);
    EXPECT_EQ(sound.instances[0].loops, 2);
    ASSERT_TRUE(waitForSilence());
    // Only a lower bound is checked; a single play of about 100 ms falls short of it.
    EXPECT_GE(SDL_GetTicks() - start, 200u) << "three plays of 100 ms";
}

// The game's way to play a sound: once, with its own loop count, and not
// again while it plays.
TEST_F(SoundTest, PlayWithoutArgumentsStartsTheSoundOnceWithItsDefaultLoops)
{
    // Here the one counted finish is the halt from stop, not the sound ending.
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("long.wav", 3000)), 0);
    sound.defaultLoops = 1;
    sound.play();
    sound.play();
    ASSERT_EQ(sound.instances.size(), 1u);
    EXPECT_EQ(sound.instances[0].loops, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    sound.stop(-1);
    EXPECT_EQ(channelsFinished, 1) << "the second play neither restarted nor doubled the sound";
}

// Moving a Sound moves the sample's ownership and leaves the source without a chunk.
TEST_F(SoundTest, MovedSoundsOwnTheirSampleOnce)
{
    std::vector<Sound> sounds;
    Sound sound;
    ASSERT_EQ(sound.loadSound(tone("beep.wav", 100)), 0);
    Mix_Chunk* const chunk = sound.chunk;
    sounds.push_back(std::move(sound));
    // emplace_back may relocate sounds[0], which moves it again.
    sounds.emplace_back();
    EXPECT_EQ(sound.chunk, nullptr);
    EXPECT_EQ(sounds[0].chunk, chunk);
    // After move assignment the sample still plays from its new owner.
    sounds[1] = std::move(sounds[0]);
    EXPECT_EQ(sounds[1].chunk, chunk);
    sounds[1].play(-2, -1);
    EXPECT_EQ(sounds[1].instances.size(), 1u);
}

// States own their sounds; one outliving the mixer (a state destroyed after
// shutdown) must still go quietly.
TEST_F(SoundTest, SoundPlayedBeforeTheMixerClosedIsFreedAfterwards)
{
    // Held in a unique_ptr so the Sound can be destroyed at a chosen point: after the mixer closes
    // and before it opens again.
    auto sound = std::make_unique<Sound>();
    ASSERT_EQ(sound->loadSound(tone("long.wav", 2000)), TARNIK_OK);
    sound->play(-2, -1);
    ASSERT_EQ(sound->instances.size(), 1u);

    SoundClass::deInit();
    EXPECT_FALSE(sound->isPlaying(-1));
    sound.reset();
    ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
}

// Once the mixer is closed its channels are gone; a state torn down after
// shutdown may still call anything on its sounds.
TEST_F(SoundTest, EveryCallAfterTheMixerClosedDoesNothing)
{
    // playedBefore decides whether an instance exists when the mixer closes, so calls are tried
    // both with and without an entry.
    const struct
    {
        const char* what;
        bool playedBefore;
        std::function<void(Sound&)> call;
    } cases[] = {
        {"play on its channel", true, [](Sound& sound) { sound.play(-2, -1); }},
        {"play of entry 0 with loops", true, [](Sound& sound) { sound.play(3, 0); }},
        {"first play", false, [](Sound& sound) { sound.play(2, -1); }},
        {"togglePause", true, [](Sound& sound) { sound.togglePause(-1); }},
        {"pause and stop", true, [](Sound& sound) {
             sound.pause(-1);
             sound.stop(0);
         }},
        {"setVolume of every entry", true, [](Sound& sound) { sound.setVolume(20, -1); }},
        {"setVolume of entry 0", true, [](Sound& sound) { sound.setVolume(20, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sound sound;
        ASSERT_EQ(sound.loadSound(tone("long.wav", 2000)), TARNIK_OK);
        if (c.playedBefore)
        {
            sound.play(-2, -1);
            ASSERT_EQ(sound.instances.size(), 1u);
        }
        // Recorded so that the call can be shown to neither add nor drop entries.
        const std::size_t entries = sound.instances.size();

        SoundClass::deInit();
        c.call(sound);
        EXPECT_EQ(sound.instances.size(), entries);
        EXPECT_FALSE(sound.isPlaying(-1));
        EXPECT_FALSE(sound.isPaused(-1));
        EXPECT_FALSE(sound.isPaused(0));
        EXPECT_EQ(sound.getVolume(-1), -1);
        EXPECT_EQ(sound.getVolume(0), -1);
        // Freed while the mixer is still closed; it is then opened again for the next case and for
        // TearDown.
        sound.freeAll();
        ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    }
}
