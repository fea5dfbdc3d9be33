#include "game/ScoreScreen.h"

#include "engine/core/ErrorHandler.h"
#include "tests/game/AfterGameFixture.h"

#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
const char* const FONT = "font/origami.ttf";

class ScoreScreenTest : public AfterGameFixture
{
protected:
    // What the game-over screen does before init.
    std::unique_ptr<ScoreScreen> prepared(const std::uint32_t& score, const std::string& file = "scores.scr")
    {
        auto made = std::make_unique<ScoreScreen>();
        made->bounds = {0, 0, 320, 240};
        made->text.setBoundaries(320, 240);
        made->fileName = file;
        EXPECT_EQ(made->text.loadFont(FONT, 32), TARNIK_OK);
        EXPECT_EQ(made->table.text.loadFont(FONT, 16), TARNIK_OK);
        made->score = score;
        return made;
    }

    static std::string fileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    SDL_Surface* blackCanvas()
    {
        canvas.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0));
        SDL_FillRect(canvas.get(), nullptr, 0);
        return canvas.get();
    }

    static int countLit(SDL_Surface* surface)
    {
        int lit = 0;
        GFX::lockSurface(surface);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (GFX::getPixel(surface, x, y) != Colour(BLACK))
                    ++lit;
        GFX::unlockSurface(surface);
        return lit;
    }

    struct SurfaceFree
    {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> canvas;
};

TEST_F(ScoreScreenTest, MissingFileIsCreatedAtOnceWithTheDefaultTable)
{
    auto screen = prepared(0);
    screen->init();
    ASSERT_TRUE(std::filesystem::exists("scores.scr"));
    HiScore saved;
    ASSERT_EQ(saved.loadScores("scores.scr"), TARNIK_OK);
    EXPECT_EQ(saved.names, std::vector<std::string>(10, "AAA"));
    EXPECT_EQ(saved.scores, std::vector<std::uint32_t>(10, 0));
}

TEST_F(ScoreScreenTest, LeavingTheTableRewritesTheFileWithTheSameTable)
{
    HiScore before;
    before.nameEntry("QVL", 900);
    before.nameEntry("ZAP", 40);
    ASSERT_EQ(before.encryption.setSeed(static_cast<signed char>(21)), TARNIK_OK);
    ASSERT_EQ(before.saveScores("scores.scr"), TARNIK_OK);
    const std::string oldBytes = fileBytes("scores.scr");

    auto screen = prepared(0);
    screen->init();
    EXPECT_FALSE(screen->enteringName);
    ASSERT_EQ(screen->table.encryption.setSeed(static_cast<signed char>(22)), TARNIK_OK);
    screen.reset();

    EXPECT_NE(fileBytes("scores.scr"), oldBytes);
    HiScore after;
    ASSERT_EQ(after.loadScores("scores.scr"), TARNIK_OK);
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.scores, before.scores);
    EXPECT_EQ(after.lastEntry, 1);
}

// A screen that never started has the default table, which must not
// replace a player's file.
TEST_F(ScoreScreenTest, ScreenThatNeverStartedLeavesTheFile)
{
    HiScore before;
    before.nameEntry("QVL", 900);
    ASSERT_EQ(before.saveScores("scores.scr"), TARNIK_OK);
    const std::string oldBytes = fileBytes("scores.scr");

    prepared(0).reset();

    EXPECT_EQ(fileBytes("scores.scr"), oldBytes);
}

TEST_F(ScoreScreenTest, UnwritableTableLeavesTheScreenRunning)
{
    folder.write("a-file", "");
    auto screen = prepared(120, "a-file/scores.scr");
    testing::internal::CaptureStderr();
    screen->init();
    screen->typedName = "ABCD";
    screen->update();
    screen->render(blackCanvas());
    screen.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    // Written at init, when the name is complete and when leaving: the
    // same failure, said once.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(" a-file/scores.scr cannot be written (its folder a-file cannot be made"), std::string::npos)
        << said;
}

// The entry reaches the file when the name is complete, not only when the
// screen goes: a program that ends there without leaving it keeps it.
TEST_F(ScoreScreenTest, CompletedNameIsInTheFileBeforeTheScreenGoes)
{
    auto screen = prepared(120);
    screen->init();
    screen->typedName = "CAB";
    screen->update();
    HiScore waiting;
    ASSERT_EQ(waiting.loadScores("scores.scr"), TARNIK_OK);
    EXPECT_EQ(waiting.scores[0], 0u) << "written before the name was complete";

    screen->typedName += 'x';
    screen->update();
    HiScore entered;
    ASSERT_EQ(entered.loadScores("scores.scr"), TARNIK_OK);
    EXPECT_EQ(entered.names[0], "CAB");
    EXPECT_EQ(entered.scores[0], 120u);
    EXPECT_EQ(entered.lastEntry, 0);
}

TEST_F(ScoreScreenTest, FourthLetterStoresTheFirstThreeInCapitals)
{
    auto screen = prepared(120);
    screen->init();
    screen->typedName = "abc";
    screen->update();
    EXPECT_TRUE(screen->enteringName);

    screen->typedName += 'x';
    screen->update();
    EXPECT_FALSE(screen->enteringName);
    EXPECT_EQ(screen->typedName, "");
    EXPECT_EQ(screen->table.names[0], "ABC");
    EXPECT_EQ(screen->table.scores[0], 120u);
    EXPECT_EQ(screen->table.lastEntry, 0);

    screen->typedName = "DEFG";
    screen->update();
    EXPECT_EQ(screen->table.names[1], "AAA");
}

TEST_F(ScoreScreenTest, KeyboardLettersFillAtMostThreePlaces)
{
    auto screen = prepared(120);
    screen->init();
    screen->typedName.clear();
    for (const char c : std::string("a1 Bcd"))
        screen->typeLetter(c);
    EXPECT_EQ(screen->typedName, "aBc");

    screen->enteringName = false;
    screen->typedName.clear();
    screen->typeLetter('q');
    EXPECT_EQ(screen->typedName, "");
}

// The name entry as drawn: the letter line, the name with "OK?" once three
// letters are typed, the score and the heading, each in its colour.
TEST_F(ScoreScreenTest, NameEntryDrawsItsFourLines)
{
    const struct
    {
        std::string typed;
        std::string letterLine;
        std::string nameLine;
    } cases[] = {
        {"AAA", "?  ", "AAA OK?"},
        {"AB", "R  ", "AB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        auto screen = prepared(120);
        screen->init();
        ASSERT_TRUE(screen->enteringName);
        screen->emitters.clear();
        screen->typedName = c.typed;
        screen->currentLetter = 'R';
        SDL_Surface* drawn = blackCanvas();
        screen->render(drawn);

        Text reference;
        ASSERT_EQ(reference.loadFont(FONT, 32), TARNIK_OK);
        std::unique_ptr<SDL_Surface, SurfaceFree> expected(
            SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0));
        SDL_FillRect(expected.get(), nullptr, 0);
        const struct
        {
            Vector2di at;
            Colour colour;
            std::string line;
        } lines[] = {
            {screen->letterPos, Colour(YELLOW), c.letterLine},
            {screen->namePos, Colour(WHITE), c.nameLine},
            {screen->scorePos, Colour(BLUE), "120"},
            {screen->gameOverPos, Colour(ORANGE), "Game Over!"},
        };
        for (const auto& line : lines)
        {
            reference.setColour(line.colour);
            reference.setPosition(line.at.x, line.at.y);
            reference.print(expected.get(), line.line);
        }

        ASSERT_GT(countLit(drawn), 500);
        int differing = 0;
        GFX::lockSurface(drawn);
        GFX::lockSurface(expected.get());
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                differing += GFX::getPixel(drawn, x, y) != GFX::getPixel(expected.get(), x, y);
        GFX::unlockSurface(expected.get());
        GFX::unlockSurface(drawn);
        EXPECT_EQ(differing, 0);
        // From the top: heading, score, name, letter.
        EXPECT_LT(screen->gameOverPos.y, screen->scorePos.y);
        EXPECT_LT(screen->scorePos.y, screen->namePos.y);
        EXPECT_LT(screen->namePos.y, screen->letterPos.y);
        screen->enteringName = false;
    }
}

// The four lines share the upper half of the free height, a tenth of it
// apart, and each is drawn as a whole line of the 32-point font above the
// next. The table's heading, blank line and ten rows, one 16-point line
// skip apart, end on the screen, and the widest score breaks no row in two.
TEST_F(ScoreScreenTest, NameEntryLinesAndTableRowsStandApartOnTheScreen)
{
    auto screen = prepared(120);
    screen->init();
    TTF_Font* font = screen->text.font;
    ASSERT_NE(font, nullptr);
    const int halfFreeHeight = (240 - TTF_FontLineSkip(font)) / 2;
    const struct
    {
        Vector2di at;
        float share;
    } lines[] = {{screen->gameOverPos, 0.2f}, {screen->scorePos, 0.4f}, {screen->namePos, 0.6f},
                 {screen->letterPos, 0.8f}};
    for (std::size_t k = 0; k < std::size(lines); ++k)
    {
        SCOPED_TRACE(lines[k].share);
        EXPECT_EQ(lines[k].at.y, static_cast<int>(static_cast<float>(halfFreeHeight) * lines[k].share));
        if (k > 0)
        {
            EXPECT_LE(lines[k - 1].at.y + TTF_FontHeight(font), lines[k].at.y);
        }
    }

    TTF_Font* tableFont = screen->table.text.font;
    ASSERT_NE(tableFont, nullptr);
    EXPECT_LE(screen->table.titleY + 11 * TTF_FontLineSkip(tableFont) + TTF_FontHeight(tableFont), 240);
    // A row ends in " \n": its space breaks the line when the score, the
    // space and the measured "\n" reach the right limit.
    const Vector2di widest = screen->table.text.getDimensions("4294967295 \n");
    EXPECT_LT(screen->table.scoreX + widest.x, 320);
}

TEST_F(ScoreScreenTest, FountainsAreFullOnTheFirstFrame)
{
    auto screen = prepared(0);
    screen->init();
    screen->table.text.clear(); // only the particles are drawn
    SDL_Surface* drawn = blackCanvas();
    screen->render(drawn);
    // Without the pre-run every particle would still sit on the centre
    // pixel; pre-run, the sprays cover well over a hundred pixels (how many
    // depends on the clock's seed, so the bound leaves room).
    EXPECT_GT(countLit(drawn), 50);
}
} // namespace
