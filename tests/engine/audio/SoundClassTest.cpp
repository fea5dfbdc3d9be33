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

    void TearDown() override
    {
        SoundClass::deInit();
        SDL_Quit();
    }
};
} // namespace

TEST_F(SoundClassTest, VolumeActsOnEveryChannelWhileTheMixerIsOpen)
{
    ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    EXPECT_TRUE(SoundClass::isOpen());
    SoundClass::setVolume(40);
    EXPECT_EQ(SoundClass::getVolume(), 40);
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    EXPECT_EQ(Mix_Volume(Mix_AllocateChannels(-1) - 1, -1), 40);
}

// The engine closes the mixer after the last state is gone; settings asked
// for afterwards, or before it ever opened, do nothing.
TEST_F(SoundClassTest, CallsWithoutAnOpenMixerDoNothing)
{
    EXPECT_FALSE(SoundClass::isOpen());
    SoundClass::setVolume(40);
    SoundClass::stopAll();
    EXPECT_EQ(SoundClass::getVolume(), -1);

    ASSERT_EQ(SoundClass::init(), 0) << SDL_GetError();
    SoundClass::deInit();
    EXPECT_FALSE(SoundClass::isOpen());
    SoundClass::setVolume(40);
    SoundClass::stopAll();
    EXPECT_EQ(SoundClass::getVolume(), -1);
    SoundClass::deInit();
    EXPECT_FALSE(SoundClass::isOpen());
}
