#include "engine/audio/Music.h"

#include "engine/audio/SoundClass.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace
{
// A clip whose n-th sample is FIRST_SAMPLE + n, so that the mixer's output
// tells how far into the clip the music is and when it started over. On its
// way through the mixer the clip may change a little: its conversion to the
// mixer's format ends it a frame differently on x86-64 and on arm64 (one
// repeats a frame, the other does not), and a converter may move a sample
// by a unit or two. So the clip starts far above silence, and only a large
// step back counts as starting over.
const int CLIP_FRAMES = 4410; // 200 ms
const int FIRST_SAMPLE = 1000;
const int STEP_BACK_TO_START = 1000;

std::string countingWav(const int& frames)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = static_cast<std::int16_t>(FIRST_SAMPLE + n);
    return wavBytes(samples);
}

// Watches the mixed output: how many frames of music were mixed, the last
// clip position heard, and how often the music went back to its start.
struct Monitor
{
    std::atomic<long> frames{0};
    std::atomic<int> lastPosition{0};
    std::atomic<int> startsOver{0};
};

Monitor monitor;

void watchOutput(void*, Uint8* stream, int length)
{
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int n = 0; n + 1 < length / 2; n += 2) // stereo: left channel only
    {
        if (samples[n] < FIRST_SAMPLE / 2)
            continue; // silence
        const int position = samples[n] - FIRST_SAMPLE;
        if (position < monitor.lastPosition - STEP_BACK_TO_START)
            ++monitor.startsOver;
        monitor.lastPosition = position;
        ++monitor.frames;
    }
}

class MusicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_S16LSB);
        ASSERT_EQ(channels, 2);
        monitor.frames = 0;
        monitor.lastPosition = 0;
        monitor.startsOver = 0;
        Mix_SetPostMix(watchOutput, nullptr);
        clip = dir.write("clip.wav", countingWav(CLIP_FRAMES));
    }

    void TearDown() override
    {
        Mix_SetPostMix(nullptr, nullptr);
        SoundClass::deInit();
        SDL_Quit();
    }

    // True once the condition holds; false after five seconds.
    static bool waitFor(const std::function<bool()>& condition)
    {
        for (int waited = 0; waited < 5000; waited += 5)
        {
            if (condition())
                return true;
            SDL_Delay(5);
        }
        return false;
    }

    TempDir dir;
    std::string clip;
};
} // namespace

// The count goes to the mixer as it is; SDL_mixer 1.2 plays a count of 1
// once and a count n above 1 n + 1 times.
TEST_F(MusicTest, LoopCountsGivenToTheMixer)
{
    const struct
    {
        const char* what;
        std::function<void(Music&)> set;
        int plays;
    } cases[] = {
        {"setLooping(false)", [](Music& music) { music.setLooping(false); }, 1},
        {"setLoops(3)", [](Music& music) { music.setLoops(3); }, 4},
        {"setLoops(0)", [](Music& music) { music.setLoops(0); }, 1},
        {"setLoops(2) after setLooping(true)",
         [](Music& music) {
             music.setLooping(true);
             music.setLoops(2);
         },
         3},
    };
    for (const auto& c : cases)
    {
        Music music;
        ASSERT_EQ(music.loadMusic(clip), 0);
        c.set(music);
        monitor.frames = 0;
        monitor.lastPosition = 0;
        monitor.startsOver = 0;
        music.play();
        ASSERT_TRUE(waitFor([&music] { return !music.isPlaying(); })) << c.what;
        EXPECT_EQ(monitor.startsOver, c.plays - 1) << c.what;
        // Where a play starts or ends a mixer may gain or lose a frame or so;
        // a play more or less is a whole clip.
        const long expected = static_cast<long>(c.plays) * CLIP_FRAMES;
        EXPECT_NEAR(monitor.frames, expected, c.plays * CLIP_FRAMES / 100) << c.what;
    }
}

TEST_F(MusicTest, MusicLoopsForeverByDefault)
{
    Music music;
    ASSERT_EQ(music.loadMusic(clip), 0);
    EXPECT_EQ(music.loops, -1);
    music.play();
    ASSERT_TRUE(waitFor([] { return monitor.startsOver >= 3; }));
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicTest, PlayOnPausedMusicResumesIt)
{
    Music music;
    ASSERT_EQ(music.loadMusic(dir.write("long.wav", countingWav(22050))), 0);
    music.play();
    ASSERT_TRUE(waitFor([] { return monitor.lastPosition > 5000; }));
    music.pause();
    EXPECT_TRUE(music.isPaused());
    const int pausedAt = monitor.lastPosition;
    music.play();
    EXPECT_FALSE(music.isPaused());
    ASSERT_TRUE(waitFor([pausedAt] { return monitor.lastPosition > pausedAt + 2000; }));
    EXPECT_EQ(monitor.startsOver, 0) << "resumed where it was, not started again";

    music.togglePause();
    EXPECT_TRUE(music.isPaused());
    music.togglePause();
    EXPECT_FALSE(music.isPaused());
    EXPECT_EQ(monitor.startsOver, 0);
}

TEST_F(MusicTest, PlayAfterPausedMusicWasHaltedStartsItAgain)
{
    Music music;
    ASSERT_EQ(music.loadMusic(clip), 0);
    music.play();
    music.pause();
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    music.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(waitFor([] { return monitor.frames > 0; })) << "the music is heard";
}

TEST_F(MusicTest, LoadMusicStopsThePlayingMusicFirst)
{
    Music music;
    ASSERT_EQ(music.loadMusic(clip), 0);
    music.play();
    ASSERT_TRUE(music.isPlaying());
    EXPECT_EQ(music.loadMusic(dir.write("other.wav", countingWav(CLIP_FRAMES))), 0);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicTest, MissingFileLoadsNothingAndPlaysNothing)
{
    Music music;
    EXPECT_EQ(music.loadMusic(dir.file("missing.ogg")), 2);
    EXPECT_EQ(music.music, nullptr);
    music.play();
    music.fadeIn(100);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicTest, FadeStopsTheMusic)
{
    Music music;
    ASSERT_EQ(music.loadMusic(clip), 0);
    music.fadeIn(50);
    ASSERT_TRUE(music.isPlaying());
    music.fade(100);
    EXPECT_TRUE(waitFor([&music] { return !music.isPlaying(); }));
}

TEST_F(MusicTest, MovedMusicOwnsItsStreamOnce)
{
    Music music;
    ASSERT_EQ(music.loadMusic(clip), 0);
    music.setLoops(4);
    Mix_Music* const stream = music.music;
    Music moved(std::move(music));
    EXPECT_EQ(music.music, nullptr);
    EXPECT_EQ(moved.music, stream);
    EXPECT_EQ(moved.loops, 4);
    Music assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.music, stream);
    EXPECT_EQ(moved.music, nullptr);
}

// A state torn down after the mixer closed may still call anything on its
// music; the stream is gone with the mixer, so nothing plays.
TEST_F(MusicTest, EveryCallAfterTheMixerClosedDoesNothing)
{
    const struct
    {
        const char* what;
        bool pausedBefore;
        std::function<void(Music&)> call;
    } cases[] = {
        {"play", false, [](Music& music) { music.play(); }},
        {"play of paused music", true, [](Music& music) { music.play(); }},
        {"fadeIn", false, [](Music& music) { music.fadeIn(50); }},
        {"togglePause", true, [](Music& music) { music.togglePause(); }},
        {"pause, stop and fade", false, [](Music& music) {
             music.pause();
             music.stop();
             music.fade(50);
         }},
        {"setVolume and setPosition", false, [](Music& music) {
             music.setVolume(20);
             music.setPosition(100);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Music music;
        ASSERT_EQ(music.loadMusic(clip), 0);
        music.play();
        if (c.pausedBefore)
            music.pause();

        SoundClass::deInit();
        c.call(music);
        EXPECT_FALSE(music.isPlaying());
        music.freeAll();
        EXPECT_EQ(music.music, nullptr);
        ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    }
}
