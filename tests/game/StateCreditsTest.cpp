/*
 * Tests the credits screen by driving a StateCredits with the fake clock and pad from
 * AfterGameFixture. started() builds a running state, and nextLine and goToLine move time forward
 * one line's length at a time. Assertions read the state's own fields: the current line, the
 * picture slot each line maps to, emitter visibility, the closing static's rectangle and the
 * request to change to the title. countColour samples the rendered screen to see which parts were
 * cleared. A second fixture repeats a full run without the data folder.
 */
#include "game/StateCredits.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "game/MyGame.h"
#include "game/QuintavelStates.h"
#include "tests/game/AfterGameFixture.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class StateCreditsTest : public AfterGameFixture
{
protected:
    // Builds and initialises a credits state that reads the fixture's pad; changeRequested is
    // cleared after init so each test starts from a state that has not yet asked to leave.
    std::unique_ptr<StateCredits> started()
    {
        auto state = std::make_unique<StateCredits>();
        state->setSimpleJoy(pad.get());
        state->init();
        state->changeRequested = false;
        return state;
    }

    // The time of one line passes.
    void nextLine(StateCredits& state)
    {
        // Advancing by exactly LINE_MS crosses one line boundary; updateUnthrottled is used so
        // that no frame limiter can swallow the step.
        clock.advance(StateCredits::LINE_MS);
        state.updateUnthrottled();
    }

    void goToLine(StateCredits& state, const int& line)
    {
        // Steps until the state reaches the target line; a target at or below the current line
        // does nothing.
        while (state.line < line)
            nextLine(state);
    }

    // Pixels of the colour inside the area.
    static int countColour(SDL_Surface* surface, const Colour& colour, const int& x1, const int& y1, const int& x2,
                           const int& y2)
    {
        // Locks the surface for direct reads, counts matching pixels over the half-open area
        // [x1,x2) by [y1,y2), then unlocks; (0, 0, 320, 240) covers all 76800 pixels of the
        // screen.
        int count = 0;
        GFX::lockSurface(surface);
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                count += GFX::getPixel(surface, x, y) == colour;
        GFX::unlockSurface(surface);
        return count;
    }
};

class StateCreditsWithoutDataTest : public StateCreditsTest
{
protected:
    // With linkData off the state runs without the data folder, so no font, pictures or music are
    // loaded.
    StateCreditsWithoutDataTest() { linkData = false; }
};

TEST_F(StateCreditsTest, EachLineShowsThePictureOfWhomItNames)
{
    // The picture of each line by its file name, "" for none.
    const char* const expected[StateCredits::SCRIPT_LINES] = {
        "",           "",          "team",     "",          "",          "design",   "",          "", // 0
        "design",     "",          "",         "crew",      "",          "",         "pixels",    "", // 8
        "",           "music",     "unknown",  "unknown",   "",          "",         "design",    "crew", // 16
        "unknown",    "googletest", "unknown", "xvfb",      "tests",     "",         "",          "sdl", // 24
        "sdl_image",  "sdl_ttf",   "sdl_mixer", "sdl_gfx",  "freetype",  "",         "",          "", // 32
        "unknown",    "vorbis",    "debian",   "",          "",          "",         "",          "", // 40
        "",           "",          "tarnik",   "team",      "",          "", // 48
    };
    auto state = started();
    for (int line = 0; line < StateCredits::SCRIPT_LINES; ++line)
    {
        // Each slot found is turned back into a bare file name so the table above can list names
        // instead of slot numbers.
        const int slot = state->pictureForLine(line);
        std::string shown;
        if (slot != StateCredits::NO_PICTURE)
        {
            const std::string file = StateCredits::PICTURES[static_cast<size_t>(slot)].file;
            // Keeps what follows the last '/' and then cuts at the first '.', so "a/b.png" gives
            // "b"; with no slash, rfind returns npos, npos + 1 wraps to 0, and the whole name is
            // kept.
            shown = file.substr(file.rfind('/') + 1);
            shown = shown.substr(0, shown.find('.'));
        }
        // The failure message carries the line's own text, so a mismatch shows which credit it is.
        EXPECT_EQ(shown, expected[line]) << "line " << line << ": " << state->script[line];
    }
}

TEST_F(StateCreditsTest, VersionLineShowsTheVersion)
{
    auto state = started();
    EXPECT_EQ(state->displayedLine(0), "Quintavel");
    EXPECT_EQ(state->displayedLine(1), "V0.0.211.1135");
    // Ties the literal above to Tarnik::VERSION with a "V" in front, so the constant and the shown
    // text must agree.
    EXPECT_EQ(state->displayedLine(1), std::string("V") + Tarnik::VERSION);
}

TEST_F(StateCreditsTest, EachLineStays3205Milliseconds)
{
    auto state = started();
    for (int line = 0; line < 3; ++line)
    {
        SCOPED_TRACE(line);
        // One millisecond short of LINE_MS leaves the line alone and the next millisecond moves
        // it, for each of the first three lines, so the boundary falls exactly LINE_MS after the
        // last change.
        clock.advance(StateCredits::LINE_MS - 1);
        state->updateUnthrottled();
        EXPECT_EQ(state->line, line);
        clock.advance(1);
        state->updateUnthrottled();
        EXPECT_EQ(state->line, line + 1);
    }
}

TEST_F(StateCreditsTest, AfterTheLastLineTheTitleFollows)
{
    auto state = started();
    goToLine(*state, 52);
    EXPECT_TRUE(state->emittersVisible);
    EXPECT_FALSE(state->changeRequested);

    nextLine(*state);
    EXPECT_EQ(state->line, 53);
    EXPECT_FALSE(state->emittersVisible);
    EXPECT_FALSE(state->changeRequested);
    // The fade is checked only when music was loaded, as there is nothing to fade otherwise.
    if (state->music.music)
    {
        EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    }

    nextLine(*state);
    EXPECT_TRUE(state->changeRequested);
    EXPECT_EQ(state->nextState, static_cast<unsigned>(STATE_TITLE));
}

TEST_F(StateCreditsTest, StartReturnsToTheTitleOnAnyLine)
{
    // The first line, one in the middle and the last one before leaving.
    for (const int line : {0, 17, 53})
    {
        SCOPED_TRACE(line);
        auto state = started();
        goToLine(*state, line);
        pushKeyDown(keys::START);
        state->handleInput();
        EXPECT_TRUE(state->changeRequested);
        EXPECT_EQ(state->nextState, static_cast<unsigned>(STATE_TITLE));
    }
}

TEST_F(StateCreditsTest, ClosingStaticGrowsFromTheCentreToTheFrame)
{
    auto state = started();
    goToLine(*state, 53);
    state->render(screen);
    EXPECT_EQ(state->closingStatic.x1, 154);
    EXPECT_EQ(state->closingStatic.y1, 116);
    EXPECT_EQ(state->closingStatic.x2, 166);
    EXPECT_EQ(state->closingStatic.y2, 124);
    for (int frame = 0; frame < 80; ++frame)
        state->render(screen);
    EXPECT_EQ(state->closingStatic.x1, 2);
    EXPECT_EQ(state->closingStatic.y1, 2);
    EXPECT_EQ(state->closingStatic.x2, 318);
    EXPECT_EQ(state->closingStatic.y2, 238);
    // The static reaches the corners; the centre is not cleared around it.
    EXPECT_GT(countColour(screen, Colour(BLACK), 0, 0, 320, 240), 0);
    EXPECT_LT(countColour(screen, Colour(BLACK), 0, 0, 320, 240), 320 * 240);
}

// A line reaching into the right half clears the whole screen every frame;
// a shorter one only the left half, so the right keeps what it showed.
TEST_F(StateCreditsTest, OnlyWideLinesClearTheRightHalf)
{
    const Colour marker(MAGENTA);
    const struct
    {
        std::string shown;
        bool keepsRightHalf;
    } cases[] = {{"Quintavel", true}, {"Quintavel Quintavel Quintavel Quintavel", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        auto state = started();
        goToLine(*state, 5);
        state->script[5] = c.shown;
        state->render(screen); // the first frame of a line clears everything
        // Checks the test's own premise: the short text must end at or before halfWidth and the
        // long one must end past it.
        ASSERT_EQ(state->text.getLastExtent().x > state->halfWidth, !c.keepsRightHalf);
        // Paints the whole screen with the marker, so any pixel the second frame neither clears
        // nor draws keeps it.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, marker.red, marker.green, marker.blue));

        state->render(screen);

        // The left half is cleared on every frame whatever the line's width.
        EXPECT_EQ(countColour(screen, marker, 0, 0, 160, 240), 0);
        const int kept = countColour(screen, marker, 160, 0, 320, 240);
        EXPECT_EQ(kept > 0, c.keepsRightHalf) << kept;
    }
}

TEST_F(StateCreditsTest, MyGameMakesTheCreditsForState5)
{
    MyGame game;
    // Starts the engine, asks for the credits state, and runs one pass of the state loop so the
    // state is built and initialised.
    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);
    game.setInitialState(STATE_CREDITS);
    ASSERT_TRUE(game.stateLoop());
    auto* state = dynamic_cast<StateCredits*>(game.currentState.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->line, 0);
    EXPECT_EQ(state->script.size(), 54u);
}

// The lines are the program's own: without the data folder (no font, no
// pictures, no music) the screen still runs through all of them.
TEST_F(StateCreditsWithoutDataTest, RunsItsFiftyFourLinesWithoutData)
{
    auto state = started();
    EXPECT_EQ(state->displayedLine(2), "By the Quintavel Team");
    // Even without data the second line keeps picture slot 1, since the slots come from the
    // program's own table.
    EXPECT_EQ(state->pictureForLine(2), 1);
    for (int step = 0; step < StateCredits::SCRIPT_LINES; ++step)
    {
        ASSERT_FALSE(state->changeRequested) << step;
        EXPECT_EQ(state->line, step);
        // Each step updates and renders as a frame would, then moves one line on; after
        // SCRIPT_LINES steps the title must be asked for.
        state->update();
        state->render(screen);
        nextLine(*state);
    }
    EXPECT_TRUE(state->changeRequested);
    EXPECT_EQ(state->nextState, static_cast<unsigned>(STATE_TITLE));
}
} // namespace
