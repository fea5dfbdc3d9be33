#include "game/StateMain.h"

#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/StringUtility.h"
#include "game/QuintavelStates.h"
#include "game/Steering.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

namespace
{
const TimerScalers PICTURE_FRAME_RATE = TIMER_15FPS;
const int FOREVER = -1;

const unsigned AMOEBA_TILES = 14;
const unsigned BACKGROUND_X_TILES = 8;
const unsigned BACKGROUND_Y_TILES = 2;
const int BACKGROUND_FRAMES = 16;
const int MARKER_FRAMES = 10;
const unsigned PLAGUE_TILES = 4;
const unsigned MUTATION_TILES = 7;
const int PLAGUE_REPEATS = 8;
const int MUTATION_REPEATS = 4;
const float PLAGUE_BANNER_X = 270.0f;
const float MUTATION_BANNER_X = 290.0f;
// The marker ring is 8 pixels wider than a head and centred on it.
const float MARKER_OFFSET = 4.0f;

// A red amoeba's frame is 16 pixels wide; without the sheet the reach is
// what that frame would give.
const unsigned FALLBACK_TOUCH_DISTANCE_SQ = 16 * 16;
// A bite must reach a little further in than a meal.
const long long BITE_SHORTFALL = 32;
const unsigned INVINCIBILITY_MS = 80;

const unsigned FIRST_PLAGUE_LIMIT = 6;
const unsigned FIRST_MUTATION_LIMIT = 4;
const unsigned MUTATION_LIMIT_STEP = 2;

const int NO_CREATURE = -1;

const float PAUSE_MENU_X_SHARE = 0.15169014f;
const float PAUSE_MENU_Y_SHARE = 0.333f;
const int PAUSE_PANEL_WIDTH = 222;
const int PAUSE_PANEL_HEIGHT = 80;
const unsigned char PAUSE_PANEL_ALPHA = 64;
const int PAUSE_FONT_SIZE = 16;
const int HUD_FONT_SIZE = 12;
const char* const FONT_FILE = "font/origami.ttf";

enum PAUSE_ENTRIES
{
    PAUSE_RESUME = 1,
    PAUSE_QUIT_TO_TITLE = 2,
    PAUSE_QUIT_GAME = 3
};

const Vector2di HUD_POSITION(5, 5);
const Vector2di BANNER_TEXT_POSITION(110, 115);

// The creatures start side by side with the player at the lower left.
const Vector2df PLAYER_START(50.0f, 150.0f);
const Vector2df FIRST_RIVAL_START(50.0f, 50.0f);
const Vector2df SECOND_RIVAL_START(150.0f, 150.0f);
const Vector2df FIRST_RIVAL_VELOCITY(1.0f, -1.0f);
const Vector2df SECOND_RIVAL_VELOCITY(-1.0f, -1.0f);
// Where the starting meals are laid; the grown segments trail from it.
const Vector2df FEEDING_POINT(100.0f, 100.0f);

// The quadrant lists are searched for bites in this order, each inside a
// partition of its own.
struct BiteCell
{
    int list;
    Vector2di split;
};
const BiteCell BITE_CELLS[] = {{3, {240, 60}}, {2, {80, 60}}, {1, {240, 180}}, {0, {80, 180}}};

// Only creatures of one list and one cell of its partition bite each
// other, so the grids keep each such group in a layer of its own.
const int BITE_LAYERS = 4 * 4;

// The partition of each list, by list number.
std::array<ScreenPartition, 4> makeBitePartitions()
{
    std::array<ScreenPartition, 4> partitions;
    for (const BiteCell& cell : BITE_CELLS)
        partitions[static_cast<size_t>(cell.list)].setPartition(cell.split);
    return partitions;
}
const std::array<ScreenPartition, 4> BITE_PARTITIONS = makeBitePartitions();

// How far a segment can lie from a head it is bitten by, along either
// axis, in pixels: the largest whole distance d with d * d within reach,
// plus the fraction that truncation drops. Negative when nothing is in
// reach.
float biteMarginFor(const unsigned& touchDistanceSq)
{
    const long long reach = static_cast<long long>(touchDistanceSq) - BITE_SHORTFALL;
    if (reach < 0)
        return -1.0f;
    long long d = static_cast<long long>(std::sqrt(static_cast<double>(reach)));
    while (d * d > reach)
        --d;
    while ((d + 1) * (d + 1) <= reach)
        ++d;
    return static_cast<float>(d + 1);
}

[[maybe_unused]] bool covers(const PondGrid::Area& area, const std::vector<Node>& nodes)
{
    return std::all_of(nodes.begin(), nodes.end(),
                       [&area](const Node& node) { return area.contains(node.position.x, node.position.y); });
}

// Every type starts at a length of its own: red 3, blue 7, green 5.
unsigned startingMeals(const unsigned& colour)
{
    switch (colour)
    {
    case AMOEBA_RED: return 1;
    case AMOEBA_BLUE: return 3;
    case AMOEBA_GREEN: return 4;
    default: return 0;
    }
}

// The two computer creatures are always the other two types.
struct Rivals
{
    unsigned first;
    unsigned second;
};
Rivals rivalsOf(const unsigned& playerType)
{
    switch (playerType)
    {
    case AMOEBA_BLUE: return {AMOEBA_GREEN, AMOEBA_RED};
    case AMOEBA_GREEN: return {AMOEBA_RED, AMOEBA_BLUE};
    default: return {AMOEBA_GREEN, AMOEBA_BLUE};
    }
}

Vector2df markerPosition(const Vector2df& head)
{
    return Vector2df(static_cast<float>(static_cast<int>(head.x - MARKER_OFFSET)),
                     static_cast<float>(static_cast<int>(head.y - MARKER_OFFSET)));
}

void feed(Snake& snake, const unsigned& colour)
{
    snake.setHeadColour(colour);
    const Node meal(FEEDING_POINT, colour);
    for (unsigned n = startingMeals(colour); n > 0; --n)
        snake.eat(&meal);
}

void loadAmoeba(AnimatedSprite& sprite, const std::string& name)
{
    sprite.loadFrames("images/" + name + ".png", AMOEBA_TILES, 1);
    sprite.setFrameRate(PICTURE_FRAME_RATE);
    sprite.setLooping(FOREVER);
}

void loadBanner(AnimatedSprite& banner, const std::string& name, const unsigned& tiles, const int& repeats,
                const float& x)
{
    banner.loadFrames("images/" + name + ".gif", tiles, 1);
    banner.setFrameRate(PICTURE_FRAME_RATE);
    banner.setLooping(repeats);
    banner.setPosition(x, 0.0f);
}

// A banner that has played its last repeat hides and is wound back.
void endIfFinished(AnimatedSprite& banner, bool& showing)
{
    const int lastFrame = static_cast<int>(banner.image.size()) - 1;
    if (banner.getCurrentFrame() < lastFrame || banner.loops != 0)
        return;
    showing = false;
    banner.loops = banner.loopSetting;
    banner.setCurrentFrame(0);
}
} // namespace

StateMain::StateMain()
    : backgroundTiles{Vector2di(0, 0), Vector2di(160, 0), Vector2di(0, 120), Vector2di(160, 120)},
      plagueShowing(false), mutationShowing(false), touchDistanceSq(FALLBACK_TOUCH_DISTANCE_SQ),
      plagueLimit(FIRST_PLAGUE_LIMIT), mutationLimit(FIRST_MUTATION_LIMIT), pauseChoice(-1), playMode(PLAY_UNSET),
      fullStepDue(true), renumberedFrom(-1), biteCursor(-1), biteMargin(-1.0f), anyDied(false), bodies(BITE_LAYERS),
      heads(BITE_LAYERS)
{
    variables.resize(2);
}

StateMain::~StateMain()
{
    food1.reset();
    food2.reset();
    snakes.clear();
}

void StateMain::init()
{
    plagueShowing = false;
    mutationShowing = false;
    const bool demoFlagGiven = variables.size() > 1 && variables[1].hasInt;
    playMode = !demoFlagGiven ? PLAY_UNSET : (variables[1].intValue == 1 ? PLAY_DEMO : PLAY_NORMAL);

    music.loadMusic("music/water.ogg");
    music.setLooping(true);
    music.play();
    loadPauseMenu();
    loadSounds();
    loadPictures();
    placeFirstFood();
    makeFirstCreatures();

    hudText.loadFont(FONT_FILE, HUD_FONT_SIZE);
    hudText.setPosition(HUD_POSITION.x, HUD_POSITION.y);
    hudText.setColour(Colour(WHITE));
    // The score line is printed in pieces, each after the one before.
    hudText.setRelativity(true);

    for (std::vector<int>& list : quadrantLists)
        list.clear();
    invincibility.setInvincibilityLimit(INVINCIBILITY_MS);
    invincibility.resize(static_cast<unsigned>(snakes.size()));
}

void StateMain::loadPauseMenu()
{
    const float x = static_cast<float>(GFX::getXResolution()) * PAUSE_MENU_X_SHARE;
    const float y = static_cast<float>(GFX::getYResolution()) * PAUSE_MENU_Y_SHARE;
    pauseMenu.clear();
    pauseMenu.setPosition(Vector2df(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))));
    pauseMenu.loadFont(FONT_FILE, PAUSE_FONT_SIZE);
    pauseMenu.setTextColour(Colour(YELLOW));
    pauseMenu.setSelection(PAUSE_RESUME);
    const char* const entries[] = {"Pause Menu", "Resume", "Quit to Title", "Quit Game"};
    for (const char* entry : entries)
    {
        pauseMenu.addItem(STRING_ITEM);
        pauseMenu.setIsSelectable(entry != entries[0]);
        pauseMenu.setMenuItemText(entry);
    }

    pausePanel.colour = Colour(0, 0, 0, PAUSE_PANEL_ALPHA);
    pausePanel.position = Vector2df(x, y);
    pausePanel.width = PAUSE_PANEL_WIDTH;
    pausePanel.height = PAUSE_PANEL_HEIGHT;
    pausePanel.resize();
    pausePanel.setRectangle();
}

void StateMain::loadSounds()
{
    blurpSound.loadSound("sounds/blurp.wav");
    bloopSound.loadSound("sounds/bloop.wav");
    plagueSound.loadSound("sounds/plague.wav");
}

void StateMain::loadPictures()
{
    loadAmoeba(redAmoeba, "redamoeba");
    const int frameWidth = redAmoeba.image.getWidth();
    touchDistanceSq = frameWidth > 0 ? static_cast<unsigned>(frameWidth * frameWidth) : FALLBACK_TOUCH_DISTANCE_SQ;
    loadAmoeba(greenAmoeba, "greenamoeba");
    loadAmoeba(blueAmoeba, "blueamoeba");

    for (int n = 1; n <= MARKER_FRAMES; ++n)
        playerMarker.loadFrame("images/p1/" + StringUtility::leadingZero(n) + ".png");
    playerMarker.setFrameRate(PICTURE_FRAME_RATE);
    playerMarker.setLooping(FOREVER);

    background.loadFrames("images/background.png", BACKGROUND_X_TILES, BACKGROUND_Y_TILES);
    background.setFrameRate(PICTURE_FRAME_RATE);
    background.setLooping(FOREVER);

    loadBanner(plagueBanner, "plague", PLAGUE_TILES, PLAGUE_REPEATS, PLAGUE_BANNER_X);
    loadBanner(mutationBanner, "mutation", MUTATION_TILES, MUTATION_REPEATS, MUTATION_BANNER_X);
}

void StateMain::placeFirstFood()
{
    food1 = std::make_unique<Node>();
    food2 = std::make_unique<Node>();
    food1->setRandomPosition();
    food1->setRandomColour();
    food2->setRandomColour();
    food2->setRandomPosition();
}

// Value 0, or Strength when it is missing or names no type.
unsigned StateMain::handedOverType() const
{
    if (variables.empty() || !variables[0].hasInt)
        return AMOEBA_RED;
    const int type = variables[0].intValue;
    const bool named = type >= static_cast<int>(AMOEBA_RED) && type <= static_cast<int>(AMOEBA_GREEN);
    return named ? static_cast<unsigned>(type) : static_cast<unsigned>(AMOEBA_RED);
}

void StateMain::makeFirstCreatures()
{
    snakes.clear();
    snakes.push_back(std::make_unique<Snake>(Node(PLAYER_START, AMOEBA_NONE)));
    snakes.push_back(std::make_unique<Snake>(Node(FIRST_RIVAL_START, AMOEBA_NONE)));
    snakes.push_back(std::make_unique<Snake>(Node(SECOND_RIVAL_START, AMOEBA_NONE)));
    Snake& player = *snakes[0];
    Snake& firstRival = *snakes[1];
    Snake& secondRival = *snakes[2];

    const unsigned type = handedOverType();
    const Rivals rivals = rivalsOf(type);
    player.setHeadColour(type);
    feed(firstRival, rivals.first);
    firstRival.velocity = FIRST_RIVAL_VELOCITY;
    feed(secondRival, rivals.second);
    secondRival.velocity = SECOND_RIVAL_VELOCITY;
    feed(player, type);

    if (playMode == PLAY_NORMAL)
    {
        player.disableBrain();
        playerMarker.setPosition(markerPosition(player.nodes[0].position));
    }
    else if (playMode == PLAY_UNSET)
        player.brain.mode = Steering::modeForColour(player.nodes[0].colour, player.brain.mode);
}

bool StateMain::readPad()
{
    if (!input)
        return false;
    input->update();
    if (input->isStart())
    {
        paused = !paused;
        input->resetKeys();
    }
    return true;
}

void StateMain::handleInput()
{
    if (!readPad())
        return;
    if (playMode != PLAY_NORMAL || snakes.empty())
        return;
    Vector2df& velocity = snakes[0]->velocity;
    const bool up = input->isUp() != 0;
    const bool down = input->isDown() != 0;
    const bool left = input->isLeft() != 0;
    const bool right = input->isRight() != 0;
    // Later lines win, so two directions held give the diagonal.
    if (up)
        velocity = Vector2df(0.0f, -1.0f);
    if (down)
        velocity = Vector2df(0.0f, 1.0f);
    if (left)
        velocity = Vector2df(-1.0f, 0.0f);
    if (right)
        velocity = Vector2df(1.0f, 0.0f);
    if (up && left)
        velocity = Vector2df(-1.0f, -1.0f);
    if (up && right)
        velocity = Vector2df(1.0f, -1.0f);
    if (down && left)
        velocity = Vector2df(-1.0f, 1.0f);
    if (down && right)
        velocity = Vector2df(1.0f, 1.0f);
}

void StateMain::handleInputPaused()
{
    if (!readPad())
        return;
    if (input->isUp())
    {
        pauseMenu.menuUp();
        input->resetKeys();
    }
    if (input->isDown())
    {
        pauseMenu.menuDown();
        input->resetKeys();
    }
    if (!input->isB())
        return;
    pauseChoice = pauseMenu.getSelection();
    switch (pauseChoice)
    {
    case PAUSE_RESUME:
        paused = false;
        break;
    case PAUSE_QUIT_TO_TITLE:
        changeRequested = true;
        nextState = STATE_TITLE;
        break;
    case PAUSE_QUIT_GAME:
        quitRequested = true;
        nextState = 0;
        break;
    default:
        break;
    }
    input->resetKeys();
}

void StateMain::onFocusLost()
{
    // A player who switches away or minimises the window comes back to the
    // game waiting in its pause menu; only they end the pause.
    if (playMode != PLAY_NORMAL || paused)
        return;
    paused = true;
    if (input)
        input->resetKeys();
}

void StateMain::updatePaused()
{
    pauseMenu.update();
}

void StateMain::update()
{
    invincibility.update();
    animate();
    endFinishedBanners();
    if (snakes.empty())
        return;
    creaturePass();
    if (snakes.empty())
        return;
    playerMarker.setPosition(markerPosition(snakes[0]->nodes[0].position));
    populationEvents();
    foodAndFiling();
}

void StateMain::animate()
{
    redAmoeba.update();
    blueAmoeba.update();
    greenAmoeba.update();
    playerMarker.update();
    for (int n = 0; n < 4; ++n)
        background.update();
    if (plagueShowing)
        plagueBanner.update();
    if (mutationShowing)
        mutationBanner.update();
}

void StateMain::endFinishedBanners()
{
    endIfFinished(plagueBanner, plagueShowing);
    endIfFinished(mutationBanner, mutationShowing);
}

void StateMain::creaturePass()
{
    const size_t atStart = snakes.size();
    // Since the last contact step the lists were filed anew, food eaten and
    // invincibility ended.
    fullStepDue = true;
    for (unsigned i = 0; i < atStart; ++i)
    {
        if (i >= snakes.size())
            continue;
        steerAndMove(i);
        contacts(i);
    }
}

void StateMain::steerAndMove(const unsigned& i)
{
    if (i >= 1 && !snakes[0]->nodes.empty())
        Steering::chooseModeAndTarget(snakes, i, leadersQuadrantList(), food1->position, touchDistanceSq);
    Snake& snake = *snakes[i];
    if (snake.nodes.empty())
        return;
    snake.move();
    Steering::steerAfterMove(snake);
}

std::vector<int>& StateMain::leadersQuadrantList()
{
    return quadrantLists[static_cast<size_t>(quadrantOf(snakes[0]->nodes[0].position))];
}

int StateMain::quadrantOf(const Vector2df& point) const
{
    return screenPartition.getPartition(wholePixels(point));
}

// A contact step follows every creature's move, so most steps change
// little. The first of a frame tries every listed creature as a biter; the
// others try only the biters that something has brought within a bite of
// a creature they could not bite when last tried. The rest would find
// nobody to bite, and the step comes out as if every pair had been tried.
void StateMain::contacts(const unsigned& mover)
{
    const bool full = fullStepDue;
    biteCursor = -1;
    if (full)
        prepareFullStep();
    else
    {
        biteTurnsDueNow();
        noteRenumbering();
        noteMove(mover);
    }
    const bool died = bites(full);
    const bool removed = (full || died) && removeDead();
    splits(full || removed);
    fullStepDue = false;
}

// Numbers the list entries in the order the bite step tries them as biters
// (lists 3, 2, 1, 0, each from its last entry), blanks the entries that
// name no creature, and files every listed creature in the grids.
void StateMain::prepareFullStep()
{
    renumberedFrom = -1;
    biteMargin = biteMarginFor(touchDistanceSq);
    biteOrder.clear();
    biteRank.assign(snakes.size(), NO_CREATURE);
    bodies.clear();
    heads.clear();
    nextBiters.clear();
    for (const BiteCell& cell : BITE_CELLS)
    {
        std::vector<int>& list = quadrantLists[static_cast<size_t>(cell.list)];
        for (size_t p = list.size(); p-- > 0;)
        {
            const int entry = list[p];
            if (entry == NO_CREATURE)
                continue;
            const bool alive = names(entry) && !snakes[static_cast<size_t>(entry)]->nodes.empty();
            assert((!names(entry) || alive) && "the dead are removed in the step they die");
            if (!alive)
            {
                list[p] = NO_CREATURE;
                continue;
            }
            assert(biteRank[static_cast<size_t>(entry)] == NO_CREATURE && "a creature is filed in one place");
            biteRank[static_cast<size_t>(entry)] = static_cast<int>(biteOrder.size());
            biteOrder.push_back({cell.list, p});
            fileCreature(entry);
        }
    }
    biterTurns.assign(biteOrder.size(), NO_TURN);
}

bool StateMain::names(const int& entry) const
{
    return entry >= 0 && static_cast<size_t>(entry) < snakes.size();
}

// Named by an entry that has not been blanked.
bool StateMain::isListed(const int& creature) const
{
    if (creature < 0 || static_cast<size_t>(creature) >= biteRank.size())
        return false;
    const int rank = biteRank[static_cast<size_t>(creature)];
    if (rank == NO_CREATURE)
        return false;
    const BiteSlot& slot = biteOrder[static_cast<size_t>(rank)];
    return quadrantLists[static_cast<size_t>(slot.list)][slot.position] == creature;
}

const StateMain::BiteSlot& StateMain::slotOf(const int& creature) const
{
    return biteOrder[static_cast<size_t>(biteRank[static_cast<size_t>(creature)])];
}

// The quadrant of the creature's head inside its list's own partition.
int StateMain::biteCellOf(const int& creature, const int& list) const
{
    return BITE_PARTITIONS[static_cast<size_t>(list)].getPartition(head(creature));
}

// The grids' layer of a listed creature: its list and its cell there.
int StateMain::biteLayerOf(const int& creature) const
{
    const int list = slotOf(creature).list;
    return list * 4 + biteCellOf(creature, list);
}

Vector2di StateMain::head(const int& creature) const
{
    return wholePixels(snakes[static_cast<size_t>(creature)]->nodes[0].position);
}

void StateMain::fileCreature(const int& creature)
{
    const std::vector<Node>& nodes = snakes[static_cast<size_t>(creature)]->nodes;
    PondGrid::Area body = PondGrid::Area::around(nodes[0].position.x, nodes[0].position.y, 0.0f);
    for (const Node& node : nodes)
        body.include(node.position.x, node.position.y);
    const int layer = biteLayerOf(creature);
    bodies.file(creature, layer, body);
    const Vector2di point = head(creature);
    heads.file(creature, layer,
               PondGrid::Area::around(static_cast<float>(point.x), static_cast<float>(point.y), 0.0f));
}

// A death renumbers the creatures after the dead one: an entry of the
// lists then names a creature that came later, which may lie in another
// list or cell, and that creature has the invincibility of its new number;
// entries past the last creature name nobody. Each renumbered creature may
// now bite, or be bitten by, creatures it could not reach before.
void StateMain::noteRenumbering()
{
    if (renumberedFrom < 0)
        return;
    const size_t from = static_cast<size_t>(renumberedFrom);
    renumberedFrom = -1;
    for (size_t v = snakes.size(); v < biteRank.size(); ++v)
    {
        const int rank = biteRank[v];
        if (rank == NO_CREATURE)
            continue;
        const BiteSlot& slot = biteOrder[static_cast<size_t>(rank)];
        int& entry = quadrantLists[static_cast<size_t>(slot.list)][slot.position];
        if (entry == static_cast<int>(v))
            entry = NO_CREATURE;
    }
    const size_t end = std::min(snakes.size(), biteRank.size());
    for (size_t v = from; v < end; ++v)
        if (isListed(static_cast<int>(v)))
            fileCreature(static_cast<int>(v));
    for (size_t v = from; v < end; ++v)
    {
        const int creature = static_cast<int>(v);
        if (!isListed(creature))
            continue;
        giveBiteTurn(creature);
        giveBiteTurnsNear(bodies.areaOf(creature), creature);
    }
}

// The mover may now reach others, and others may reach it: in the cell it
// was in, only at its new head, as every other segment took a place one
// of its segments had before.
void StateMain::noteMove(const unsigned& mover)
{
    const int creature = static_cast<int>(mover);
    if (!isListed(creature))
        return;
    const int layerBefore = bodies.layerOf(creature);
    fileCreature(creature);
    giveBiteTurn(creature);
    if (bodies.layerOf(creature) == layerBefore)
        giveBiteTurnsReaching(snakes[mover]->nodes[0].position, creature);
    else
        giveBiteTurnsNear(bodies.areaOf(creature), creature);
}

// Every biter whose head may be within a bite of a point of `area` and
// that shares the list and the cell of `target`, who lies there.
void StateMain::giveBiteTurnsNear(const PondGrid::Area& area, const int& target)
{
    if (cannotBeBitten(target))
        return;
    nearby.clear();
    heads.near(biteLayerOf(target), area.widened(biteMargin), nearby);
    for (const int biter : nearby)
        if (biter != target && isListed(biter))
            giveBiteTurn(biter);
}

// Every biter of the list and the cell of `target` that reaches the point,
// where `target` has a segment.
void StateMain::giveBiteTurnsReaching(const Vector2df& point, const int& target)
{
    if (cannotBeBitten(target))
        return;
    nearby.clear();
    heads.near(biteLayerOf(target), PondGrid::Area::around(point.x, point.y, biteMargin), nearby);
    for (const int biter : nearby)
        if (biter != target && isListed(biter) && reaches(head(biter), point))
            giveBiteTurn(biter);
}

// Invincibility is only ever given during a frame and ends before its
// first contact step, which tries every biter; a creature that takes an
// invincible number when others die is looked at anew in
// noteRenumbering(). So no turn is owed to a biter for coming near an
// invincible creature.
bool StateMain::cannotBeBitten(const int& creature) const
{
    return invincibility.getIsInvincible(static_cast<unsigned>(creature));
}

bool StateMain::reaches(const Vector2di& mouth, const Vector2df& segment) const
{
    const long long dx = static_cast<int>(static_cast<float>(mouth.x) - segment.x);
    const long long dy = static_cast<int>(static_cast<float>(mouth.y) - segment.y);
    return dx * dx + dy * dy <= static_cast<long long>(touchDistanceSq) - BITE_SHORTFALL;
}

// A biter is tried in this step if its turn is still to come, else in the
// next.
void StateMain::giveBiteTurn(const int& creature)
{
    const int rank = biteRank[static_cast<size_t>(creature)];
    unsigned char& turn = biterTurns[static_cast<size_t>(rank)];
    if (rank > biteCursor)
    {
        if (fullStepDue || turn == TURN_NOW)
            return;
        turn = TURN_NOW;
        dueBiters.push(rank);
    }
    else if (turn != TURN_NEXT)
    {
        turn = TURN_NEXT;
        nextBiters.push_back(rank);
    }
}

void StateMain::biteTurnsDueNow()
{
    for (const int rank : nextBiters)
    {
        biterTurns[static_cast<size_t>(rank)] = TURN_NOW;
        dueBiters.push(rank);
    }
    nextBiters.clear();
}

// True when a creature was bitten to death.
bool StateMain::bites(const bool& full)
{
    anyDied = false;
    if (full)
    {
        for (size_t rank = 0; rank < biteOrder.size(); ++rank)
        {
            biteCursor = static_cast<int>(rank);
            tryBiter(biteOrder[rank]);
        }
        return anyDied;
    }
    while (!dueBiters.empty())
    {
        const int rank = dueBiters.top();
        dueBiters.pop();
        biterTurns[static_cast<size_t>(rank)] = NO_TURN;
        biteCursor = rank;
        tryBiter(biteOrder[static_cast<size_t>(rank)]);
    }
    return anyDied;
}

// The biter bites, from the list's last entry to its first, every creature
// of its list and cell that is not invincible and has a segment in reach.
// Only those it bites change, so the ones it can bite are known before the
// first bite.
void StateMain::tryBiter(const BiteSlot& slot)
{
    std::vector<int>& list = quadrantLists[static_cast<size_t>(slot.list)];
    const int biter = list[slot.position];
    if (biter == NO_CREATURE || biteMargin < 0.0f)
        return;
    assert(!snakes[static_cast<size_t>(biter)]->nodes.empty() && "a listed creature has segments");
    const Vector2di mouth = head(biter);
    const int layer = biteLayerOf(biter);
    victims.clear();
    const PondGrid::Area reach =
        PondGrid::Area::around(static_cast<float>(mouth.x), static_cast<float>(mouth.y), biteMargin);
    // The grid's layer holds the creatures of the biter's list and cell.
    nearby.clear();
    bodies.near(layer, reach, nearby);
    for (const int other : nearby)
    {
        if (other == biter || cannotBeBitten(other) || !isListed(other) || outOfReach(mouth, other))
            continue;
        const BiteSlot& at = slotOf(other);
        assert(biteLayerOf(other) == layer && "a creature is filed in its own layer");
        victims.push_back(at.position);
    }
    std::sort(victims.begin(), victims.end(), std::greater<size_t>());
    for (const size_t r : victims)
    {
        tryBite(list, slot.position, r);
        if (list[slot.position] == NO_CREATURE)
            break;
    }
}

// No segment of the creature can be in reach when even the nearest point
// of its area is not: truncation keeps the nearer point's distance the
// smaller one.
bool StateMain::outOfReach(const Vector2di& mouth, const int& creature) const
{
    const PondGrid::Area& area = bodies.areaOf(creature);
    assert(covers(area, snakes[static_cast<size_t>(creature)]->nodes) && "a filed area holds every segment");
    const float hx = static_cast<float>(mouth.x);
    const float hy = static_cast<float>(mouth.y);
    const long long dx = static_cast<int>(hx - std::clamp(hx, area.minX, area.maxX));
    const long long dy = static_cast<int>(hy - std::clamp(hy, area.minY, area.maxY));
    return dx * dx + dy * dy > static_cast<long long>(touchDistanceSq) - BITE_SHORTFALL;
}

// The index of the segment bitten off, or -1.
int StateMain::tryBite(std::vector<int>& list, const size_t& p, const size_t& r)
{
    const int a = list[p];
    const int b = list[r];
    Snake& biter = *snakes[static_cast<size_t>(a)];
    Snake& bitten = *snakes[static_cast<size_t>(b)];
    assert(!biter.nodes.empty() && !bitten.nodes.empty() && "a listed creature has segments");
    if (biter.nodes.empty())
        list[p] = NO_CREATURE;
    if (bitten.nodes.empty())
        list[r] = NO_CREATURE;
    if (list[p] == NO_CREATURE || list[r] == NO_CREATURE)
        return -1;
    const Vector2di mouth = head(a);
    if (outOfReach(mouth, b) || invincibility.getIsInvincible(static_cast<unsigned>(b)))
        return -1;
    size_t k = bitten.nodes.size();
    bool found = false;
    while (!found && k-- > 0)
        found = reaches(mouth, bitten.nodes[k].position);
    if (!found)
        return -1;

    if (a == 0)
        score.changeScore(static_cast<int>(bitten.nodes[k].colour) + 1);
    if (b == 0)
        score.setMultiplier(1);
    blurpSound.play();
    const Vector2df meal = bitten.nodes[k].position;
    biter.eat(&bitten.nodes[k]);
    bitten.eraseNode(static_cast<unsigned>(k));
    grownBiters.push_back(a);
    // The biter grows where the meal was, within reach of others.
    PondGrid::Area body = bodies.areaOf(a);
    body.include(meal.x, meal.y);
    bodies.file(a, biteLayerOf(a), body);
    giveBiteTurnsReaching(meal, a);
    if (bitten.nodes.empty())
    {
        list[r] = NO_CREATURE;
        anyDied = true;
    }
    else
    {
        invincibility.setIsInvincible(static_cast<unsigned>(b));
        // A head bitten off leaves the next segment as the head, maybe in
        // another cell.
        if (k == 0)
        {
            fileCreature(b);
            giveBiteTurn(b);
        }
    }
    if (k == 0 && b == 0 && playMode == PLAY_NORMAL)
        gameLost();
    return static_cast<int>(k);
}

bool StateMain::removeDead()
{
    bool removed = false;
    for (size_t i = snakes.size(); i-- > 0;)
    {
        if (!snakes[i]->nodes.empty())
            continue;
        if (i == 0 && playMode == PLAY_NORMAL)
            gameLost();
        snakes.erase(snakes.begin() + static_cast<std::ptrdiff_t>(i));
        renumberedFrom = static_cast<int>(i);
        removed = true;
    }
    return removed;
}

void StateMain::gameLost()
{
    if (variables.size() > 1)
        variables[1].setInt(score.getScore());
    nextState = STATE_GAMEOVER;
    changeRequested = true;
}

// Creatures grow only by eating, so only those that ate since the last
// look, and those still too long after splitting, can be too long; after a
// death every creature is looked at, as the numbers have moved. Creatures
// added by a split are looked at too, after the others.
void StateMain::splits(const bool& everyone)
{
    const size_t before = snakes.size();
    splitCandidates.clear();
    if (everyone)
        for (size_t i = 0; i < before; ++i)
            splitCandidates.push_back(static_cast<int>(i));
    else
    {
        splitCandidates.insert(splitCandidates.end(), grownBiters.begin(), grownBiters.end());
        splitCandidates.insert(splitCandidates.end(), stillTooLong.begin(), stillTooLong.end());
        std::sort(splitCandidates.begin(), splitCandidates.end());
        splitCandidates.erase(std::unique(splitCandidates.begin(), splitCandidates.end()), splitCandidates.end());
        assert(onlyCandidatesTooLong() && "only a creature that ate can grow too long");
    }
    grownBiters.clear();
    stillTooLong.clear();
    for (const int i : splitCandidates)
        if (snakes[static_cast<size_t>(i)]->isTooLong())
        {
            split(static_cast<unsigned>(i));
            stillTooLong.push_back(i);
        }
    for (size_t i = before; i < snakes.size(); ++i)
        if (snakes[i]->isTooLong())
        {
            split(static_cast<unsigned>(i));
            stillTooLong.push_back(static_cast<int>(i));
        }
    const auto shortEnough = [this](const int& i) { return !snakes[static_cast<size_t>(i)]->isTooLong(); };
    stillTooLong.erase(std::remove_if(stillTooLong.begin(), stillTooLong.end(), shortEnough), stillTooLong.end());
}

bool StateMain::onlyCandidatesTooLong() const
{
    for (size_t i = 0; i < snakes.size(); ++i)
        if (snakes[i]->isTooLong() &&
            !std::binary_search(splitCandidates.begin(), splitCandidates.end(), static_cast<int>(i)))
            return false;
    return true;
}

void StateMain::split(const unsigned& i)
{
    Snake& parent = *snakes[i];
    // As Snake::split: a creature without segments has nothing to split.
    if (parent.nodes.empty())
        return;
    const bool player = i == 0;
    if (player && playMode == PLAY_NORMAL)
        parent.brain.mode = BRAIN_OFF;
    bloopSound.play();
    score.increaseMultiplier();

    std::unique_ptr<Snake> child = parent.split();
    if (!player)
    {
        if (parent.brain.mode == BRAIN_OFF)
            parent.brain.mode = BRAIN_FORAGE;
    }
    else if (playMode == PLAY_NORMAL || (playMode == PLAY_DEMO && parent.brain.mode == BRAIN_OFF))
    {
        parent.disableBrain();
        invincibility.setIsInvincible(0);
    }
    snakes.push_back(std::move(child));
}

void StateMain::populationEvents()
{
    if (snakes.size() > plagueLimit)
        plague();
    else if (snakes.size() > mutationLimit)
        mutate();
}

// Sweeps away the newest creatures; the player's, first in the list, is
// never among them.
void StateMain::plague()
{
    plagueSound.play();
    plagueLimit += 1;
    const size_t victims = std::min<size_t>(plagueLimit / 2, snakes.size() - 1);
    snakes.resize(snakes.size() - victims);
    plagueShowing = true;
}

void StateMain::mutate()
{
    plagueSound.play();
    mutationLimit += MUTATION_LIMIT_STEP;
    for (auto& snake : snakes)
    {
        snake->mutation();
        if (snake->brain.mode != BRAIN_OFF && !snake->nodes.empty())
            snake->brain.mode = Steering::modeForColour(snake->nodes[0].colour, snake->brain.mode);
    }
    mutationShowing = true;
}

void StateMain::foodAndFiling()
{
    for (std::vector<int>& list : quadrantLists)
        list.clear();
    int food1Cell = quadrantOf(food1->position);
    int food2Cell = quadrantOf(food2->position);
    invincibility.resize(static_cast<unsigned>(snakes.size()));
    for (unsigned i = 0; i < snakes.size(); ++i)
    {
        if (snakes[i]->nodes.empty())
            continue;
        const int headCell = quadrantOf(snakes[i]->nodes[0].position);
        // Only a creature in the food's quadrant can take it, and one in
        // the first food's quadrant does not try the second.
        if (headCell == food1Cell)
        {
            if (takeFoodIfNear(i, *food1))
                food1Cell = quadrantOf(food1->position);
        }
        else if (headCell == food2Cell)
        {
            if (takeFoodIfNear(i, *food2))
                food2Cell = quadrantOf(food2->position);
        }
        quadrantLists[static_cast<size_t>(headCell)].push_back(static_cast<int>(i));
    }
}

bool StateMain::takeFoodIfNear(const unsigned& i, Node& food)
{
    Snake& snake = *snakes[i];
    const float dx = snake.nodes[0].position.x - food.position.x;
    const float dy = snake.nodes[0].position.y - food.position.y;
    if (dx * dx + dy * dy > static_cast<float>(touchDistanceSq))
        return false;
    if (i == 0)
        score.changeScore(static_cast<int>(food.colour) + 1);
    snake.eat(&food);
    blurpSound.play();
    food.setRandomPosition();
    food.setRandomColour();
    return true;
}

void StateMain::render()
{
    renderBackground();
    food1->render(redAmoeba, greenAmoeba, blueAmoeba);
    food2->render(redAmoeba, greenAmoeba, blueAmoeba);
    for (auto snake = snakes.rbegin(); snake != snakes.rend(); ++snake)
        (*snake)->render(redAmoeba, greenAmoeba, blueAmoeba);
    renderPlayer();
    renderScoreLine();
    renderBanners();
}

// One water animation fills the four quarters, each a frame further on,
// so the caustics run on from quarter to quarter.
void StateMain::renderBackground()
{
    const int frame = background.getCurrentFrame();
    const size_t order[] = {3, 2, 1, 0};
    for (const size_t tile : order)
    {
        background.setPosition(backgroundTiles[tile].x, backgroundTiles[tile].y);
        background.setCurrentFrame((frame + static_cast<int>(tile)) % BACKGROUND_FRAMES);
        background.render();
    }
    background.setCurrentFrame(frame);
}

void StateMain::renderPlayer()
{
    if (snakes.empty())
        return;
    Snake& player = *snakes[0];
    if (playMode == PLAY_UNSET && !player.nodes.empty())
        player.brain.mode = Steering::modeForColour(player.nodes[0].colour, player.brain.mode);
    else if (playMode == PLAY_NORMAL)
    {
        playerMarker.render();
        player.disableBrain();
    }
}

void StateMain::renderScoreLine()
{
    hudText.setPosition(HUD_POSITION.x, HUD_POSITION.y);
    hudText.print("Score:");
    hudText.print(score.getScore());
    hudText.print(" Mult: ");
    hudText.print(score.getMultiplier());
    hudText.print("X");
}

void StateMain::renderBanners()
{
    if (plagueShowing)
    {
        plagueBanner.render();
        hudText.setPosition(BANNER_TEXT_POSITION.x, BANNER_TEXT_POSITION.y);
        hudText.setColour(Colour(GREEN));
        hudText.print("THE PLAGUE!");
        hudText.setColour(Colour(WHITE));
    }
    if (mutationShowing)
    {
        mutationBanner.render();
        hudText.setPosition(BANNER_TEXT_POSITION.x, BANNER_TEXT_POSITION.y);
        const struct
        {
            const char* letters;
            TARNIK_COLOURS colour;
        } pieces[] = {{"MU", GREEN}, {"TA", RED}, {"TI", BLUE}, {"ON", PURPLE}, {"!!", ORANGE}};
        for (const auto& piece : pieces)
        {
            hudText.setColour(Colour(piece.colour));
            hudText.print(piece.letters);
        }
        hudText.setColour(Colour(WHITE));
    }
}

void StateMain::renderPaused()
{
    pausePanel.render();
    pauseMenu.render();
}
