#include "game/TitlePanel.h"

#include "engine/graphics/Animation.h"
#include "tests/engine/graphics/DrawingFixture.h"
#include "tests/game/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Area = TitlePanel::Area;

const Colour RIM(44, 62, 84);
const Colour TOP_LINE(26, 38, 54);
const Colour MARK(255, 0, 255);

// The water as the pictures darken it behind their panel.
Colour darkened(const Colour& water)
{
    const auto mix = [](const int& channel, const int& shade) {
        return static_cast<unsigned char>(channel * 0.35 + shade * 0.65);
    };
    return Colour(mix(water.red, 2), mix(water.green, 6), mix(water.blue, 12));
}

std::string text(const Colour& colour)
{
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

// The title's first picture, drawn as the title draws it.
class TitlePanelTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_EQ(title.loadFrame("images/titlefinalblur0.png"), 0);
        picture = title.image.surfaces[0].first;
    }

    // The screen marked all over, then the panel drawn on it.
    void drawOnMarks()
    {
        fillAll(screen, MARK);
        panel.render(screen, title.image, 0);
    }

    Animation title;
    SDL_Surface* picture = nullptr;
    TitlePanel panel;
};
} // namespace

TEST_F(TitlePanelTest, LinesThatFitThePicturesPanelDrawNothing)
{
    panel.fitAround({90, 100, 200, 160});
    EXPECT_EQ(panel.area(), TitlePanel::PICTURE_PANEL);
    drawOnMarks();
    EXPECT_EQ(countOtherThan(screen, MARK), 0);
}

TEST_F(TitlePanelTest, ThePanelGrowsNoFurtherThanTheRoomTheTitleLeaves)
{
    panel.fitAround({0, 0, 320, 240});
    EXPECT_EQ(panel.area(), TitlePanel::ROOM);
    panel.fitAround({60, 150, 200, 180});
    EXPECT_EQ(panel.area(), (Area{68, 74, 246, 180}));
}

// Grown downwards and to the left, the panel is the pictures' own where
// they have it, their water darkened the same way where they do not, with
// the rim and the line under the top around the whole of it; the old rim
// is gone from its inside.
TEST_F(TitlePanelTest, AGrownPanelLooksLikeThePicturesOwn)
{
    const Area grown = {72, 74, 246, 180};
    panel.fitAround(grown);
    ASSERT_EQ(panel.area(), grown);
    drawOnMarks();

    int drawn = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const bool inside = x >= grown.x0 && x < grown.x1 && y >= grown.y0 && y < grown.y1;
            const bool marked = pixelAt(screen, x, y) == MARK;
            drawn += marked ? 0 : 1;
            ASSERT_TRUE(inside || marked) << x << "," << y << " is outside the panel";
        }
    EXPECT_EQ(drawn, (grown.x1 - grown.x0) * (grown.y1 - grown.y0));

    struct Point
    {
        const char* name;
        int x, y;
        Colour expected;
    };
    const Point points[] = {
        {"the new left rim", 72, 120, RIM},
        {"the new bottom rim", 150, 179, RIM},
        {"a cut corner", 72, 179, GFX::getPixel(picture, 72, 179)},
        {"the corner's step", 73, 178, RIM},
        {"the line under the top, grown", 75, 75, TOP_LINE},
        {"the pictures' top rim, kept", 150, 74, RIM},
        {"the pictures' inside, kept", 150, 120, GFX::getPixel(picture, 150, 120)},
        {"water left of it, darkened", 76, 120, darkened(GFX::getPixel(picture, 76, 120))},
        {"water below it, darkened", 150, 175, darkened(GFX::getPixel(picture, 150, 175))},
        {"its cut corner, darkened", 80, 74 + 93, darkened(GFX::getPixel(picture, 80, 167))},
    };
    for (const Point& point : points)
        EXPECT_EQ(text(pixelAt(screen, point.x, point.y)), text(point.expected)) << point.name;

    // Where the pictures' left and bottom rims were is inside now.
    for (int y = 77; y < 167; ++y)
        EXPECT_NE(text(pixelAt(screen, 80, y)), text(RIM)) << "old left rim at y " << y;
    for (int x = 82; x < 244; ++x)
        EXPECT_NE(text(pixelAt(screen, x, 167)), text(RIM)) << "old bottom rim at x " << x;
}
