#include "engine/audio/SoundClass.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

namespace
{
class SoundClassTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError(); }

    // The volumes outlive the mixer: the next test starts at the loudest.
    void TearDown() override
    {
        SoundClass::setVolume(MIX_MAX_VOLUME);
        SoundClass::setMusicVolume(MIX_MAX_VOLUME);
        SoundClass::deInit();
        SDL_Quit();
    }
};
} // namespace

TEST_F(SoundClassTest, VolumesActOnEveryChannelAndTheMusicWhileTheMixerIsOpen)
{
    ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    EXPECT_TRUE(SoundClass::isOpen());
    EXPECT_EQ(SoundClass::getVolume(), MIX_MAX_VOLUME);
    EXPECT_EQ(SoundClass::getMusicVolume(), MIX_MAX_VOLUME);
    SoundClass::setVolume(40);
    SoundClass::setMusicVolume(77);
    EXPECT_EQ(SoundClass::getVolume(), 40);
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    EXPECT_EQ(Mix_Volume(Mix_AllocateChannels(-1) - 1, -1), 40);
    EXPECT_EQ(SoundClass::getMusicVolume(), 77);
    EXPECT_EQ(Mix_VolumeMusic(-1), 77);
}

// The player's volumes are set before the mixer opens at the start, and
// hold across a mixer closed and opened again.
TEST_F(SoundClassTest, VolumesSetWithoutAnOpenMixerAreItsOnceItOpens)
{
    SoundClass::setVolume(40);
    SoundClass::setMusicVolume(0);
    EXPECT_EQ(SoundClass::getVolume(), -1);
    EXPECT_EQ(SoundClass::getMusicVolume(), -1);

    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
        ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
        EXPECT_EQ(SoundClass::getVolume(), 40);
        EXPECT_EQ(Mix_Volume(0, -1), 40);
        EXPECT_EQ(SoundClass::getMusicVolume(), 0);
        SoundClass::deInit();
    }
}

TEST_F(SoundClassTest, VolumesStayWithinTheMixersRange)
{
    ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    struct Case
    {
        int asked, set;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{128, 128}, Case{500, 128}})
    {
        SCOPED_TRACE(c.asked);
        SoundClass::setVolume(c.asked);
        SoundClass::setMusicVolume(c.asked);
        EXPECT_EQ(SoundClass::getVolume(), c.set);
        EXPECT_EQ(SoundClass::getMusicVolume(), c.set);
    }
}

// The engine closes the mixer after the last state is gone; calls after
// that, or before it ever opened, do nothing.
TEST_F(SoundClassTest, CallsWithoutAnOpenMixerDoNothing)
{
    EXPECT_FALSE(SoundClass::isOpen());
    SoundClass::stopAll();
    EXPECT_EQ(SoundClass::getVolume(), -1);

    ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    SoundClass::deInit();
    EXPECT_FALSE(SoundClass::isOpen());
    SoundClass::setVolume(40);
    SoundClass::setMusicVolume(40);
    SoundClass::stopAll();
    EXPECT_EQ(SoundClass::getVolume(), -1);
    EXPECT_EQ(SoundClass::getMusicVolume(), -1);
    SoundClass::deInit();
    EXPECT_FALSE(SoundClass::isOpen());
}
