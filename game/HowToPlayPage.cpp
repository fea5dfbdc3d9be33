/*
 * Builds and draws the seven-page how-to-play screen inside the title's room. On its first call,
 * show loads the font and the three amoeba sprites; on every call it rebuilds the chosen page's
 * rows through rowsOf. Each row is a text, a colour and amoeba pictures placed at character
 * columns. handleInput turns the pages by calling show, update moves the amoeba animations on each
 * frame, and render lays the rows out. render draws nothing until show has filled the rows and
 * loaded the font.
 */
#include "game/HowToPlayPage.h"

#include "engine/core/Timer.h"
#include "engine/input/KeyMap.h"
#include "engine/input/SimpleJoy.h"
#include "game/ControlLabels.h"
#include "game/Node.h"

#include <algorithm>
#include <string>

// These are the numbers the pages quote. scoreRows, splitRows, crowdRows and kindLine read them
// here, so the help text follows any change to them.
const HowToPlayPage::Rules HowToPlayPage::RULES = {12, 5, 20, 4, 2, 6, 1, {2, 3, 4}, {3, 7, 5}};

namespace
{
using Row = HowToPlayPage::Row;
using Picture = HowToPlayPage::Picture;

const char* const FONT_FILE = "font/origami.ttf";
const unsigned FONT_SIZE = 12;
// Characters of a row: the width of the room in the small font.
const std::size_t ROW_WIDTH = 28;
// The amoebas are 16 pixels square; their rows leave a pixel under them.
const int PICTURE_SIZE = 16;
const int PICTURE_ROW_HEIGHT = PICTURE_SIZE + 1;
const unsigned AMOEBA_TILES = 14;
const int FOREVER = -1;
const int PAGE_COUNT = 7;

const Colour TITLE_COLOUR(YELLOW);
const Colour TEXT_COLOUR(WHITE);
const Colour HINT_COLOUR(LIGHT_GREY);

// A body row in the text colour, with no pictures unless some are given.
Row line(const std::string& text, const std::vector<Picture>& pictures = {})
{
    return {text, TEXT_COLOUR, pictures};
}

// A text padded with spaces to the width.
std::string padded(std::string text, const std::size_t& width)
{
    // A longer text is kept whole, not cut. For example, padded("Swim right", 12) adds two spaces,
    // and a 14-character text stays 14.
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

std::string number(const unsigned& value)
{
    return std::to_string(value);
}

// The keys of the control map in use, by what they do, and the pad's
// buttons by their names.
std::vector<Row> controlsRows(SimpleJoy& pad)
{
    // The pad button's name starts at column 12 and the key at column 18. The header row puts
    // "pad" and "key" over those columns.
    const std::size_t actionWidth = 12;
    const std::size_t buttonWidth = 6;
    const auto columns = [&](const std::string& action, const std::string& button, const std::string& key) {
        return line(padded(padded(action, actionWidth) + button, actionWidth + buttonWidth) + key);
    };
    const struct
    {
        const char* action;
        int control;
    } actions[] = {{"Swim up", SJ_UP},  {"Swim down", SJ_DOWN}, {"Swim left", SJ_LEFT}, {"Swim right", SJ_RIGHT},
                   {"Pause", SJ_START}, {"Confirm", SJ_B},      {"Back", SJ_X}};
    std::vector<Row> rows = {columns("", "pad", "key")};
    for (const auto& action : actions)
    {
        const std::string key = ControlLabels::keyOf(pad, action.control);
        // A control with no key shows "-", so the key column is never blank.
        rows.push_back(columns(action.action, KeyMap::nameOfControl(action.control), key.empty() ? "-" : key));
    }
    // F11 is written out here rather than read from the control map, and it has no pad button.
    rows.push_back(columns("Full screen", "", "F11"));
    rows.push_back(line(""));
    rows.push_back(line("Let go and you swim on; two"));
    rows.push_back(line("at once swim on a slant."));
    return rows;
}

// For example, a Strength eater of a red meal shows "+2", and a Strength eater of a green meal
// shows "tail".
std::string mealCell(const unsigned& eater, const unsigned& meal)
{
    const int growth = HowToPlayPage::mealGrowth(eater, meal);
    return growth == HowToPlayPage::POISONED ? "tail" : "+" + std::to_string(growth);
}

// Eaters down, meals across, each with its amoeba.
std::vector<Row> mealRows()
{
    const int nameColumn = 3;
    // These are text columns and also picture columns. In the header row, each meal's amoeba
    // stands at the column where that meal's cells start in the rows below, just after the
    // 12-character "eater  meal:".
    const int mealColumns[] = {12, 17, 22};
    const unsigned kinds[] = {AMOEBA_RED, AMOEBA_BLUE, AMOEBA_GREEN};
    const char* const names[] = {"Strength", "Speed", "Poison"};
    std::vector<Picture> mealPictures;
    for (int k = 0; k < 3; ++k)
        mealPictures.push_back({mealColumns[k], kinds[k]});
    std::vector<Row> rows = {line("eater  meal:", mealPictures)};
    for (int e = 0; e < 3; ++e)
    {
        // The eater's name starts at column 3, leaving column 0 for its amoeba. "   Strength" is
        // 11 characters and is padded to 12 before the first cell.
        std::string text = padded(std::string(static_cast<std::size_t>(nameColumn), ' ') + names[e],
                                  static_cast<std::size_t>(mealColumns[0]));
        for (int m = 0; m < 3; ++m)
            text = padded(text, static_cast<std::size_t>(mealColumns[m])) + mealCell(kinds[e], kinds[m]);
        rows.push_back(line(text, {{0, kinds[e]}}));
    }
    rows.push_back(line("+2 +1: the segments it grows"));
    rows.push_back(line("tail: the tail turns green,"));
    rows.push_back(line("or drops off if it is green."));
    rows.push_back(line("Blue speeds up, red slows."));
    return rows;
}

std::vector<Row> biteRows()
{
    return {line("Any creature can bite any"),    line("other, you too: a head that"),
            line("reaches a segment eats it as"), line("a meal. Biting green poisons"),
            line("all but Poison. The bitten"),   line("are safe for a moment."),
            line(""),
            line("Lose your head and the game"), line("ends. Any other bite costs"),
            line("you a segment, and your"),     line("multiplier drops to 1.")};
}

std::vector<Row> scoreRows()
{
    // Each number starts three columns after its amoeba: at 3, 11 and 19, against pictures at 0, 8
    // and 16. This holds while the first two numbers are at most five digits long.
    const HowToPlayPage::Rules& rules = HowToPlayPage::RULES;
    const std::string points = "   " + padded(std::to_string(rules.points[0]), 5) + "   " +
                               padded(std::to_string(rules.points[1]), 5) + "   " + std::to_string(rules.points[2]);
    return {line("Swim your head onto food to"),
            line("eat it; new food appears"),
            line("elsewhere. Each meal or bite"),
            line("you take scores by colour:"),
            line(points, {{0, AMOEBA_RED}, {8, AMOEBA_BLUE}, {16, AMOEBA_GREEN}}),
            line("times the multiplier. Every"),
            line("split, anyone's, adds 1 to"),
            line("it; it drops to 1 when you"),
            line("are bitten. Only you score.")};
}

std::vector<Row> splitRows()
{
    const HowToPlayPage::Rules& rules = HowToPlayPage::RULES;
    return {line("A creature of more than " + number(rules.splitAbove)),
            line("segments splits in two. It"),
            line("keeps its head and back"),
            line("half, and its head takes the"),
            line("colour its meals favoured;"),
            line("a small one of its old kind"),
            line("swims off the other way."),
            line(""),
            line("Each split raises its limit"),
            line("by " + number(rules.splitGrowth) + "; a new one's is " + number(rules.newSplitAbove) + ".")};
}

std::vector<Row> crowdRows()
{
    const HowToPlayPage::Rules& rules = HowToPlayPage::RULES;
    return {line("More than " + number(rules.mutationAbove) + " creatures and"),
            line("all of them MUTATE: every"),
            line("segment takes a new colour,"),
            line("yours too. Each time, " + number(rules.mutationStep) + " more"),
            line("are needed for the next."),
            line(""),
            line("More than " + number(rules.plagueAbove) + ": THE PLAGUE!"),
            line("sweeps the newest away,"),
            line("never yours. Each time, " + number(rules.plagueStep)),
            line("more is needed for the next.")};
}

std::vector<Row> endRows()
{
    return {line("The game ends when your head"), line("is bitten off, however long"),
            line("you are."),                     line(""),
            line("A score above the tenth"),      line("place enters the table: pick"),
            line("three letters with UP and"),    line("DOWN, each with B."),
            line(""),                             line("Extras, Replays: watch the"),
            line("last game or the table's.")};
}

// The order of these titles follows the page numbers that rowsOf switches on.
const char* const TITLES[PAGE_COUNT] = {"Controls", "Meals", "Bites", "Food and score", "Splits", "Crowds",
                                        "The end"};
} // namespace

// A red meal grows every eater by 2. A blue meal grows a blue eater by 2 and any other eater by 1.
// Any other meal grows a green eater by 1 and poisons every other eater.
int HowToPlayPage::mealGrowth(const unsigned& eater, const unsigned& meal)
{
    switch (meal)
    {
    case AMOEBA_RED: return 2;
    case AMOEBA_BLUE: return eater == AMOEBA_BLUE ? 2 : 1;
    default: return eater == AMOEBA_GREEN ? 1 : POISONED;
    }
}

// Kinds from AMOEBA_RED to AMOEBA_GREEN index traits and startLength by their distance from
// AMOEBA_RED; any other kind gives an empty line.
std::string HowToPlayPage::kindLine(const unsigned& kind)
{
    if (kind < AMOEBA_RED || kind > AMOEBA_GREEN)
        return std::string();
    const char* const traits[] = {" and slow", " and fastest", ", poison-proof"};
    const std::size_t k = kind - AMOEBA_RED;
    return "Starts " + number(RULES.startLength[k]) + " long" + traits[k];
}

// The font and sprites are loaded by the first show, not here.
HowToPlayPage::HowToPlayPage() : page(0), loaded(false) {}

int HowToPlayPage::pageCount()
{
    return PAGE_COUNT;
}

std::vector<HowToPlayPage::Row> HowToPlayPage::rowsOf(SimpleJoy& pad, const int& page)
{
    // An out-of-range page has no rows, and render then draws nothing.
    if (page < 0 || page >= PAGE_COUNT)
        return {};
    // The title is padded so the page count ends at column ROW_WIDTH. For page 3, "4/7" follows
    // "Food and score" padded to 25, which makes 28 characters.
    const std::string count = std::to_string(page + 1) + "/" + std::to_string(PAGE_COUNT);
    std::vector<Row> rows = {{padded(TITLES[page], ROW_WIDTH - count.size()) + count, TITLE_COLOUR, {}}};
    std::vector<Row> body;
    switch (page)
    {
    case 0: body = controlsRows(pad); break;
    case 1: body = mealRows(); break;
    case 2: body = biteRows(); break;
    case 3: body = scoreRows(); break;
    case 4: body = splitRows(); break;
    case 5: body = crowdRows(); break;
    default: body = endRows(); break;
    }
    rows.insert(rows.end(), body.begin(), body.end());
    // The hint is always the last row; render keeps it at the bottom of the room.
    rows.push_back({"LEFT RIGHT: page   X: back", HINT_COLOUR, {}});
    return rows;
}

TitlePanel::Area HowToPlayPage::area()
{
    return TitleMenu::room();
}

void HowToPlayPage::show(SimpleJoy& pad, const int& shown)
{
    // Loading happens once. Later calls only pick the page and rebuild its rows.
    if (!loaded)
    {
        loaded = true;
        font.loadFont(FONT_FILE, FONT_SIZE);
        // Each row is meant to print as one line, since render places rows by its own heights.
        font.setWrap(false);
        const struct
        {
            AnimatedSprite* sprite;
            const char* file;
        } amoebas[] = {{&red, "images/redamoeba.png"}, {&blue, "images/blueamoeba.png"},
                       {&green, "images/greenamoeba.png"}};
        for (const auto& amoeba : amoebas)
        {
            // All three sheets are cut into AMOEBA_TILES frames and advance at TIMER_15FPS without
            // end.
            amoeba.sprite->loadFrames(amoeba.file, AMOEBA_TILES, 1);
            amoeba.sprite->setFrameRate(TIMER_15FPS);
            amoeba.sprite->setLooping(FOREVER);
        }
    }
    // A page outside the range shows the nearest end.
    page = std::clamp(shown, 0, PAGE_COUNT - 1);
    rows = rowsOf(pad, page);
}

HowToPlayPage::Outcome HowToPlayPage::handleInput(SimpleJoy& pad, const TitleMenu::Sounds& sounds)
{
    // As on the title's other pages, one control acts in a frame, and
    // acting releases them all.
    Outcome outcome = STAY;
    // Left wins when it is held with right or B, and B turns forward like right.
    const int step = pad.isLeft() ? -1 : pad.isRight() || pad.isB() ? 1 : 0;
    if (step != 0)
    {
        const int next = page + step;
        // B on the last page leaves the screen. Right on the last page, or left on the first, only
        // plays the back sound and stays, though the controls are still released.
        if (next >= PAGE_COUNT && pad.isB())
        {
            TitleMenu::play(sounds.confirm);
            outcome = LEAVE;
        }
        else if (next < 0 || next >= PAGE_COUNT)
            TitleMenu::play(sounds.back);
        else
        {
            TitleMenu::play(sounds.move);
            show(pad, next);
        }
    }
    else
    {
        // When no page-turning control is down, TitleMenu::pageKey decides. With nothing to act
        // on, the function returns before the controls are released. Start begins a game, and any
        // other page key leaves.
        const TitleMenu::PageKey key = TitleMenu::pageKey(pad, sounds);
        if (key == TitleMenu::NO_PAGE_KEY)
            return STAY;
        outcome = key == TitleMenu::PAGE_KEY_START ? START_GAME : LEAVE;
    }
    pad.resetKeys();
    return outcome;
}

// There is one sprite per kind, so every picture of a kind shows the same frame.
void HowToPlayPage::update()
{
    red.update();
    blue.update();
    green.update();
}

// Other kinds give nullptr, and render skips their pictures.
AnimatedSprite* HowToPlayPage::spriteOf(const unsigned& kind)
{
    switch (kind)
    {
    case AMOEBA_RED: return &red;
    case AMOEBA_BLUE: return &blue;
    case AMOEBA_GREEN: return &green;
    default: return nullptr;
    }
}

// The title at the top and the way to turn the pages at the bottom; the
// lines between, as a block, halfway between them.
void HowToPlayPage::render(SDL_Surface* surface)
{
    // Nothing is drawn before show has built rows, or when the font did not load.
    if (rows.empty() || !font.font)
        return;
    const TitlePanel::Area room = area();
    // Rows stand as close as the title's menus stack them: a line's height.
    const int lineHeight = font.getDimensions("A").y;
    // Picture columns become pixels at the width of "0". For example, column 8 stands eight such
    // widths right of the room's left edge.
    const int charWidth = font.getDimensions("0").x;
    const auto heightOf = [&](const Row& row) { return row.pictures.empty() ? lineHeight : PICTURE_ROW_HEIGHT; };
    int bodyHeight = 0;
    // Only the body is measured, leaving out the title and the hint. Rows with pictures count as
    // PICTURE_ROW_HEIGHT and other rows as a line.
    for (std::size_t n = 1; n + 1 < rows.size(); ++n)
        bodyHeight += heightOf(rows[n]);
    const int bodyTop = room.y0 + lineHeight;
    const int bodyBottom = room.y1 - lineHeight;
    // For example, with y0 = 0, y1 = 240 and 12-pixel lines, bodyTop is 12 and bodyBottom is 228.
    // A 120-pixel body then starts at 12 + (216 - 120) / 2 = 60.
    int y = bodyTop + (bodyBottom - bodyTop - bodyHeight) / 2;
    for (std::size_t n = 0; n < rows.size(); ++n)
    {
        const Row& row = rows[n];
        const bool first = n == 0;
        const bool last = n + 1 == rows.size();
        // The title sits at the room's top and the hint one line above its bottom. Body rows
        // follow the running y.
        const int top = first ? room.y0 : last ? bodyBottom : y;
        const int height = heightOf(row);
        for (const Picture& picture : row.pictures)
            if (AnimatedSprite* sprite = spriteOf(picture.kind))
            {
                // A row with pictures is PICTURE_ROW_HEIGHT tall, so each sprite's top meets the
                // row's top and the spare pixel falls under it.
                sprite->setPosition(static_cast<float>(room.x0 + picture.column * charWidth),
                                    static_cast<float>(top + height - PICTURE_ROW_HEIGHT));
                sprite->render(surface);
            }
        font.setColour(row.colour);
        // Text is centred in its row. With 12-pixel lines, text in a picture row sits (17 - 12) /
        // 2 = 2 pixels down.
        font.setPosition(room.x0, top + (height - lineHeight) / 2);
        font.print(surface, row.text);
        // Only body rows move y, since the title and hint have fixed places.
        if (!first && !last)
            y += height;
    }
}
