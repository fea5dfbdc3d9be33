#pragma once

#include "engine/graphics/AnimatedSprite.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/Text.h"
#include "game/TitleMenu.h"
#include "game/TitlePanel.h"

#include <string>
#include <vector>

class SimpleJoy;
struct SDL_Surface;

// The title's How to Play pages, reached from the Extras page: the
// controls of the control map in use, what a meal of each colour does to
// each kind (with the game's own amoebas, alive), bites, food and score,
// splits, crowds and the end of a game. LEFT and RIGHT or B turn the
// pages (B on the last goes back); X goes back to the Extras page, START
// to the creature page. The pages fill the room the title leaves its
// panel, in the small font.
class HowToPlayPage
{
public:
    enum Outcome
    {
        STAY,
        LEAVE,
        START_GAME
    };

    // The numbers of the rules the pages state, in one place; the tests
    // hold them to the game's rules.
    struct Rules
    {
        unsigned splitAbove;
        unsigned splitGrowth;
        unsigned newSplitAbove;
        unsigned mutationAbove;
        unsigned mutationStep;
        unsigned plagueAbove;
        unsigned plagueStep;
        // Points of a meal or bitten segment, red, blue and green, before
        // the multiplier.
        int points[3];
        // How long the player's creature starts: Strength, Speed, Poison.
        unsigned startLength[3];
    };
    static const Rules RULES;
    // What a meal does to an eater on the page of meals: the segments it
    // grows, or POISONED (its tail is poisoned instead).
    static constexpr int POISONED = -1;
    // By colour: 1 red, 2 blue, 3 green.
    static int mealGrowth(const unsigned& eater, const unsigned& meal);
    // One line on a kind for the creature page: how it starts and what
    // sets it apart; "" for no kind.
    static std::string kindLine(const unsigned& kind);

    // A row of a page: text, and amoebas of a kind standing at columns of
    // the text. A row with amoebas is as tall as they are.
    struct Picture
    {
        int column;
        unsigned kind;
    };
    struct Row
    {
        std::string text;
        Colour colour;
        std::vector<Picture> pictures;
    };

    HowToPlayPage();

    static int pageCount();
    // The page's rows: its title and number, its lines, and how to turn
    // the pages. The first page names the keys of the pad's control map.
    static std::vector<Row> rowsOf(SimpleJoy& pad, const int& page);
    // Where the rows are drawn: the room the title leaves its panel,
    // inside the panel's rim.
    static TitlePanel::Area area();

    // Shows the page (loading the font and the amoebas the first time).
    void show(SimpleJoy& pad, const int& page);
    // One action for the controls down in this frame (the pad updated).
    Outcome handleInput(SimpleJoy& pad, const TitleMenu::Sounds& sounds);
    // The amoebas move on.
    void update();
    void render(SDL_Surface* surface);

    int page;
    std::vector<Row> rows;
    Text font;
    AnimatedSprite red;
    AnimatedSprite blue;
    AnimatedSprite green;

private:
    AnimatedSprite* spriteOf(const unsigned& kind);
    bool loaded;
};
