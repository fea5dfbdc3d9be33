// The frame's amoebas drawn without those that a later copy covers: the
// picture must be the one that drawing every amoeba in turn gives, with
// the game's own sprites.

#include "game/AmoebaDrawList.h"

#include "engine/graphics/AnimatedSprite.h"
#include "game/Node.h"
#include "game/Snake.h"
#include "tests/game/ScreenFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned R = AMOEBA_RED;
const unsigned G = AMOEBA_GREEN;
const unsigned B = AMOEBA_BLUE;
const unsigned N = AMOEBA_NONE;

struct Scene
{
    const char* name;
    // In drawing order.
    std::vector<Node> amoebas;
    size_t drawn;
};

Node at(const float& x, const float& y, const unsigned& colour)
{
    return Node(Vector2df(x, y), colour);
}

class AmoebaDrawListTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        red = load("redamoeba");
        green = load("greenamoeba");
        blue = load("blueamoeba");
    }

    // The sprites draw onto the screen of their making, so they are made
    // once it is open; each shows a frame other than its first.
    static std::unique_ptr<AnimatedSprite> load(const std::string& name)
    {
        auto sprite = std::make_unique<AnimatedSprite>();
        EXPECT_EQ(sprite->loadFrames("images/" + name + ".png", 14, 1), 0);
        sprite->setCurrentFrame(5);
        return sprite;
    }

    void clearScreen()
    {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 20, 40, 60));
    }

    std::vector<Uint8> picture() const
    {
        const size_t row = static_cast<size_t>(screen->w * screen->format->BytesPerPixel);
        std::vector<Uint8> pixels(row * static_cast<size_t>(screen->h));
        for (int y = 0; y < screen->h; ++y)
            std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                        static_cast<const Uint8*>(screen->pixels) + y * screen->pitch, row);
        return pixels;
    }

    std::vector<Uint8> drawnOneByOne(const std::vector<Node>& amoebas)
    {
        clearScreen();
        for (const Node& amoeba : amoebas)
            amoeba.render(*red, *green, *blue);
        return picture();
    }

    std::unique_ptr<AnimatedSprite> red;
    std::unique_ptr<AnimatedSprite> green;
    std::unique_ptr<AnimatedSprite> blue;
};

// One list draws the scenes in turn, so that what one scene marks cannot
// hide anything of the next.
TEST_F(AmoebaDrawListTest, DrawsThePictureOfEveryAmoebaInTurnWithoutTheCoveredOnes)
{
    const Scene scenes[] = {
        {"a stack of one colour on one pixel", {at(10, 10, R), at(10, 10, R), at(10, 10, R)}, 1},
        {"the same stack again", {at(10, 10, R), at(10, 10, R)}, 1},
        {"a copy over another colour laid over the first",
         {at(10, 10, R), at(14, 12, G), at(10, 10, R)},
         2},
        {"another colour on the same pixel covers nothing", {at(50, 50, B), at(50, 50, R), at(50, 50, B)}, 2},
        {"positions on one whole pixel", {at(80, 80, G), at(80.9f, 80.5f, G), at(81, 80, G)}, 2},
        {"truncation toward zero", {at(-0.5f, 5, R), at(0, 5, R), at(-1.5f, 5, R)}, 2},
        {"the edges of the screen", {at(310, 230, B), at(310, 230, B), at(-12, -12, G), at(-12, -12, G)}, 2},
        {"colours that are not drawn", {at(100, 100, N), at(100, 100, 0)}, 0},
        {"nothing covered", {at(30, 30, R), at(31, 30, R), at(30, 31, G), at(200, 100, B)}, 4},
    };
    AmoebaDrawList list;
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        const std::vector<Uint8> expected = drawnOneByOne(scene.amoebas);
        clearScreen();
        list.clear();
        for (const Node& amoeba : scene.amoebas)
            list.add(amoeba);
        list.render(*red, *green, *blue);
        EXPECT_TRUE(picture() == expected);
        EXPECT_EQ(list.drawnCount(), scene.drawn);
    }
}

TEST_F(AmoebaDrawListTest, ACreatureIsDrawnFromItsTailSoThatItsHeadLiesOnTop)
{
    Snake snake(at(40, 40, G));
    for (const Node& segment : {at(40, 40, R), at(44, 41, B), at(40, 40, R), at(48, 42, G)})
    {
        snake.nodes.push_back(segment);
        snake.lastPositions.push_back(segment.position);
    }
    clearScreen();
    snake.render(*red, *green, *blue);
    const std::vector<Uint8> expected = picture();

    clearScreen();
    AmoebaDrawList list;
    list.add(snake);
    list.render(*red, *green, *blue);
    EXPECT_TRUE(picture() == expected);
    // The red segment nearer the tail lies under the other.
    EXPECT_EQ(list.drawnCount(), 4u);
}


// Translucent sprites cannot be laid from the top down, and a copy over
// another shows through: every amoeba is drawn, stacks too.
TEST_F(AmoebaDrawListTest, TranslucentSpritesDrawEveryAmoebaInTurn)
{
    for (AnimatedSprite* sprite : {red.get(), green.get(), blue.get()})
        sprite->image.setAlpha(128);
    const std::vector<Node> scene = {at(10, 10, R), at(10, 10, R), at(12, 11, G), at(10, 10, R), at(-3, 230, B)};
    const std::vector<Uint8> expected = drawnOneByOne(scene);
    clearScreen();
    AmoebaDrawList list;
    for (const Node& amoeba : scene)
        list.add(amoeba);
    list.render(*red, *green, *blue);
    EXPECT_TRUE(picture() == expected);
    EXPECT_EQ(list.drawnCount(), scene.size());
}
} // namespace
