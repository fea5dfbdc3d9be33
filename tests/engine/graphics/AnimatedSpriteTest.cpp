/*
 * Steps AnimatedSprite and Animation through a four-frame sheet and compares their frame sequences
 * for looping, ping-pong, timing and out-of-range frames. It also checks drawing and loading. Time
 * is faked by moving each object's public timer start back by a period, and play collects the
 * frame shown after each update. A parameterised suite runs the same expected sequences on both
 * classes. Pair tests then show where the two classes diverge.
 */
#include "engine/graphics/AnimatedSprite.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Animation.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

#include <vector>

class AnimationTest : public VideoModeFixture
{
};

namespace
{
// Four 2x2 frames side by side, each a solid colour.
const Colour FRAME_COLOURS[4] = {Colour(200, 0, 0), Colour(0, 200, 0), Colour(0, 0, 200), Colour(200, 200, 0)};

// Each frame n fills columns 2n and 2n+1 in its own colour, so a drawn pixel tells which frame was
// chosen; loadFrames(path, 4, 1) below yields the four frames.
std::string writeFourFrameSheet(const TempDir& files)
{
    SurfacePtr sheet = makeSurface(8, 2);
    for (int frame = 0; frame < 4; ++frame)
        fillArea(sheet.get(), frame * 2, 0, 2, 2, FRAME_COLOURS[frame]);
    return saveBmp(sheet.get(), files.file("frames.bmp"));
}

// One frame period has passed since the timer last started.
void letAPeriodPass(Timer& timer)
{
    // 1000 ms is one full period at TIMER_SECONDS (scaler 1000), so the next update sees its
    // period as passed without any waiting.
    timer.startTicks -= 1000;
}

// The frame after each of `updates` steps, each after a full period.
template <class Animated> std::vector<int> play(Animated& animated, const int& updates)
{
    std::vector<int> frames;
    for (int i = 0; i < updates; ++i)
    {
        letAPeriodPass(animated.timer);
        animated.update();
        frames.push_back(animated.getCurrentFrame());
    }
    return frames;
}

struct SequenceCase
{
    const char* name;
    bool pingPong;
    int loops;
    std::vector<int> frames; // after each update, starting from frame 0
};

// Loop counts as set with setLooping: 2 wraps back to frame 0 twice and then rests on frame 3, 0
// rests on the last frame at once, and -1 never rests. With ping-pong a count of 1 gives the same
// endless sequence as -1.
const SequenceCase SEQUENCES[] = {
    {"TwoRepeatsThenRest", false, 2, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 3, 3}},
    {"NoRepeats", false, 0, {1, 2, 3, 3, 3}},
    {"Endless", false, -1, {1, 2, 3, 0, 1, 2, 3, 0, 1}},
    // The last frame shows twice at the turn, the first once.
    {"PingPong", true, -1, {1, 2, 3, 3, 2, 1, 0, 1, 2, 3, 3, 2, 1, 0, 1}},
    {"PingPongCountsDownButNeverRests", true, 1, {1, 2, 3, 3, 2, 1, 0, 1, 2, 3, 3, 2, 1, 0, 1}},
};
} // namespace

class FrameSequenceTest : public VideoModeFixture, public ::testing::WithParamInterface<SequenceCase>
{
protected:
    template <class Animated> void expectSequence(Animated& animated)
    {
        const SequenceCase& c = GetParam();
        animated.setLooping(c.loops);
        animated.setPingPong(c.pingPong);
        // Rendered first because an Animation does not step until it has been rendered once, as
        // AnimationNeverRenderedStaysOnItsFirstFrame shows.
        animated.render(screen);
        EXPECT_EQ(play(animated, static_cast<int>(c.frames.size())), c.frames);
    }
};

TEST_P(FrameSequenceTest, AnimatedSpriteSteps)
{
    AnimatedSprite sprite;
    ASSERT_EQ(sprite.loadFrames(writeFourFrameSheet(files), 4, 1), TARNIK_OK);
    expectSequence(sprite);
}

TEST_P(FrameSequenceTest, AnimationStepsOnceRendered)
{
    Animation animation;
    ASSERT_EQ(animation.loadFrames(writeFourFrameSheet(files), 4, 1), TARNIK_OK);
    expectSequence(animation);
}

// Each case is named by its name field, so a failure reads as, for example,
// Modes/FrameSequenceTest.AnimatedSpriteSteps/PingPong.
INSTANTIATE_TEST_SUITE_P(Modes, FrameSequenceTest, ::testing::ValuesIn(SEQUENCES),
                         [](const ::testing::TestParamInfo<SequenceCase>& info)
                         { return std::string(info.param.name); });

TEST_F(AnimationTest, PingPongRepeatCountCountsDownAtEachReturn)
{
    AnimatedSprite sprite;
    ASSERT_EQ(sprite.loadFrames(writeFourFrameSheet(files), 4, 1), TARNIK_OK);
    sprite.setPingPong(true);
    sprite.setLooping(2);
    // Seven updates run 1,2,3,3,2,1,0 and end back on frame 0, taking the count from 2 to 1.
    play(sprite, 7);
    EXPECT_EQ(sprite.loops, 1);
    // Two more full cycles end on frame 0 twice more; loops stops at 0 rather than going lower,
    // and loopSetting keeps the value that was set.
    play(sprite, 14);
    EXPECT_EQ(sprite.loops, 0);
    EXPECT_EQ(sprite.loopSetting, 2);
}

TEST_F(AnimationTest, NoStepWithinOnePeriod)
{
    AnimatedSprite sprite;
    ASSERT_EQ(sprite.loadFrames(writeFourFrameSheet(files), 4, 1), TARNIK_OK);
    sprite.setFrameRate(TIMER_SECONDS);
    sprite.timer.start();
    // Neither update is a full second after start, so the frame stays at 0.
    sprite.update();
    sprite.update();
    EXPECT_EQ(sprite.getCurrentFrame(), 0);
    play(sprite, 1);
    // The step inside play restarted the timer, so this immediate update finds no period passed
    // and frame 1 stays.
    sprite.update();
    EXPECT_EQ(sprite.getCurrentFrame(), 1) << "a step restarts the timer";
}

TEST_F(AnimationTest, AnimationNeverRenderedStaysOnItsFirstFrame)
{
    Animation animation;
    ASSERT_EQ(animation.loadFrames(writeFourFrameSheet(files), 4, 1), TARNIK_OK);
    animation.setFrameRate(TIMER_SECONDS);
    // Periods pass and updates run, but the frame never moves before the first render.
    EXPECT_EQ(play(animation, 5), std::vector<int>(5, 0));
    EXPECT_EQ(animation.timer.getScaledTicks(), 0) << "the timer still restarts each period";
    // After one render the same updates step normally from frame 0.
    animation.render(screen);
    EXPECT_EQ(play(animation, 2), (std::vector<int>{1, 2}));
}

// One of each animated class on the same four frames, to show where
// they differ.
class AnimationPairTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // Made again now that the video mode is open, for its screen.
        sprite = AnimatedSprite();
        animation = Animation();
        // Both load the same sheet file, so any difference in their frames comes from the classes
        // alone.
        const std::string path = writeFourFrameSheet(files);
        ASSERT_EQ(sprite.loadFrames(path, 4, 1), TARNIK_OK);
        ASSERT_EQ(animation.loadFrames(path, 4, 1), TARNIK_OK);
    }

    AnimatedSprite sprite;
    Animation animation;
};

// After an endless wrap an AnimatedSprite is left reversing, so switching
// ping-pong on makes it run backwards; an Animation runs on forwards.
TEST_F(AnimationPairTest, EndlessWrapLeavesAnAnimatedSpriteReversing)
{
    // Only the Animation needs a render before it will step.
    animation.render(screen);
    play(sprite, 6);
    play(animation, 6);
    // Six updates run 1,2,3,0,1,2 for both, so they agree up to the wrap.
    ASSERT_EQ(sprite.getCurrentFrame(), 2);
    ASSERT_EQ(animation.getCurrentFrame(), 2);
    sprite.setPingPong(true);
    animation.setPingPong(true);
    // The sprite carries on in the backward direction it was left in after the wrap; the Animation
    // goes forwards, repeats frame 3 at the turn, then goes back.
    EXPECT_EQ(play(sprite, 4), (std::vector<int>{1, 0, 1, 2}));
    EXPECT_EQ(play(animation, 4), (std::vector<int>{3, 3, 2, 1}));
}

TEST_F(AnimationTest, OneFramePingPongStaysOnItsFrame)
{
    SurfacePtr single = makeSurface(2, 2);
    AnimatedSprite sprite;
    ASSERT_EQ(sprite.loadFrame(saveBmp(single.get(), files.file("one.bmp"))), TARNIK_OK);
    sprite.setPingPong(true);
    // With a single frame, ping-pong has nowhere to go, and every update stays on frame 0.
    EXPECT_EQ(play(sprite, 4), std::vector<int>(4, 0));
}

// A frame index below zero is past the end for an Animation (unsigned
// comparison) but not for an AnimatedSprite.
TEST_F(AnimationPairTest, NegativeFrameComparesDifferently)
{
    sprite.setFrameRate(TIMER_SECONDS);
    animation.setFrameRate(TIMER_SECONDS);
    sprite.setCurrentFrame(-3);
    animation.setCurrentFrame(-3);
    // No period has passed and the Animation has not been rendered, yet its frame still changes,
    // so the range check runs on its own.
    animation.update();
    sprite.update();
    EXPECT_EQ(animation.getCurrentFrame(), 0) << "wrapped";
    EXPECT_EQ(sprite.getCurrentFrame(), -3);
}

TEST_F(AnimationTest, DrawsTheCurrentFrameAtTheTruncatedPosition)
{
    AnimatedSprite sprite;
    ASSERT_EQ(sprite.loadFrames(writeFourFrameSheet(files), 4, 1), TARNIK_OK);
    // The position is truncated to (10, 20), so the 2x2 frame covers (10..11, 20..21), which is
    // four pixels.
    sprite.setPosition(10.9f, 20.5f);
    sprite.setCurrentFrame(2);
    fillAll(screen, Colour(BLACK));
    sprite.render();
    EXPECT_TRUE(shows(screen, 10, 20, FRAME_COLOURS[2]));
    EXPECT_TRUE(shows(screen, 11, 21, FRAME_COLOURS[2]));
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 4);

    // Frame 4 is one past the last index, 3.
    sprite.setCurrentFrame(4);
    fillAll(screen, Colour(BLACK));
    sprite.render();
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0) << "a frame outside the image draws nothing";
}

TEST_F(AnimationTest, LoadFramesReplacesButAnimationAppends)
{
    const std::string path = writeFourFrameSheet(files);
    AnimatedSprite sprite;
    ASSERT_EQ(sprite.loadFrame(path), TARNIK_OK);
    // loadFrames discards the single frame from loadFrame and leaves four frames cut from one
    // surface.
    ASSERT_EQ(sprite.loadFrames(path, 4, 1), TARNIK_OK);
    EXPECT_EQ(sprite.image.size(), 4u);
    EXPECT_EQ(sprite.image.surfaces.size(), 1u);

    Animation animation;
    ASSERT_EQ(animation.loadFrames(path, 2, 1), TARNIK_OK);
    // The Animation keeps the surface from its first load and adds the second, so it holds two
    // surfaces.
    ASSERT_EQ(animation.loadFrames(path, 4, 1), TARNIK_OK);
    EXPECT_EQ(animation.image.surfaces.size(), 2u);
    EXPECT_FALSE(animation.image.surfaces[0].first->flags & SDL_SRCCOLORKEY) << "loaded without a key";
}
