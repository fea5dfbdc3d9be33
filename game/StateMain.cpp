/*
 * Runs a match of the amoeba game. init reads the handed-over type, mode and seed, seeds the
 * random source for a normal game before the food is placed, and builds the player's creature at
 * index 0 plus two rivals of the other colours. Each update advances the animations, then moves
 * every creature through Steering and resolves its contacts through the ContactStep built from the
 * creature list, quadrant lists and invincibility tracker. The reported events become score,
 * sounds and game over. Plague or mutation follows, and heads are filed into quadrants for the
 * next frame's steering. render draws the water, food, creatures, marker, score line and banners.
 */
#include "game/StateMain.h"

#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/Random.h"
#include "engine/util/StringUtility.h"
#include "game/PauseMenu.h"
#include "game/QuintavelStates.h"
#include "game/RuleData.h"
#include "game/Steering.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace
{
// Every picture here animates at 15 frames a second; FOREVER loops without end.
const TimerScalers PICTURE_FRAME_RATE = TIMER_15FPS;
const int FOREVER = -1;

const unsigned AMOEBA_TILES = 14;
const unsigned BACKGROUND_X_TILES = 8;
const unsigned BACKGROUND_Y_TILES = 2;
// The water sheet is 8 by 2 tiles, giving BACKGROUND_X_TILES × BACKGROUND_Y_TILES frames.
const int BACKGROUND_FRAMES = 16;
const int MARKER_FRAMES = 10;
const unsigned PLAGUE_TILES = 4;
const unsigned MUTATION_TILES = 7;
// How many times each banner's animation repeats before endIfFinished hides it.
const int PLAGUE_REPEATS = 8;
const int MUTATION_REPEATS = 4;
const float PLAGUE_BANNER_X = 270.0f;
const float MUTATION_BANNER_X = 290.0f;
// The marker ring is 8 pixels wider than a head and centred on it.
const float MARKER_OFFSET = 4.0f;

// A red amoeba's frame is 16 pixels wide; without the sheet the reach is
// what that frame would give.
const unsigned FALLBACK_TOUCH_DISTANCE_SQ = 16 * 16;
const unsigned INVINCIBILITY_MS = 80;

// The plague comes when the creatures outnumber 6, and mutation when they outnumber 4. Each event
// raises its own limit.
const unsigned FIRST_PLAGUE_LIMIT = 6;
const unsigned FIRST_MUTATION_LIMIT = 4;
const unsigned MUTATION_LIMIT_STEP = 2;

const int HUD_FONT_SIZE = 12;
const char* const FONT_FILE = "font/origami.ttf";

// Hand-over values.
const std::size_t TYPE_SLOT = 0;
// Slot 1 holds the mode on the way in and the score on the way out; the game-over screen reads the
// score from it.
const std::size_t MODE_SLOT = 1;
const std::size_t SEED_SLOT = 2;
const std::size_t END_REASON_SLOT = 3;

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

// Every type starts at a length of its own: red 3, blue 7, green 5.
unsigned startingMeals(const unsigned& colour)
{
    // A type not listed gets no meals.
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
// Red and any other value fall to the default: green, then blue.
Rivals rivalsOf(const unsigned& playerType)
{
    switch (playerType)
    {
    case AMOEBA_BLUE: return {AMOEBA_GREEN, AMOEBA_RED};
    case AMOEBA_GREEN: return {AMOEBA_RED, AMOEBA_BLUE};
    default: return {AMOEBA_GREEN, AMOEBA_BLUE};
    }
}

// Shifts a head's position up and left by 4 and truncates to whole pixels. A head at (50.7, 150.2)
// puts the marker at (46, 146).
Vector2df markerPosition(const Vector2df& head)
{
    return Vector2df(static_cast<float>(static_cast<int>(head.x - MARKER_OFFSET)),
                     static_cast<float>(static_cast<int>(head.y - MARKER_OFFSET)));
}

// Every meal is the same Node, passed by address, laid at FEEDING_POINT in the creature's colour.
void feed(Snake& snake, const unsigned& colour)
{
    snake.setHeadColour(colour);
    const Node meal(FEEDING_POINT, colour);
    for (unsigned n = startingMeals(colour); n > 0; --n)
        snake.eat(&meal);
}

// A sheet of 14 tiles in a row, looping forever.
void loadAmoeba(AnimatedSprite& sprite, const std::string& file)
{
    sprite.loadFrames(file, AMOEBA_TILES, 1);
    sprite.setFrameRate(PICTURE_FRAME_RATE);
    sprite.setLooping(FOREVER);
}

// Banners sit at y 0 and loop a fixed number of times rather than forever.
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
    // A banner ends only on its last frame with no loops left. Restoring its loops and frame 0
    // lets the next event replay it from the start.
    const int lastFrame = static_cast<int>(banner.image.size()) - 1;
    if (banner.getCurrentFrame() < lastFrame || banner.loops != 0)
        return;
    showing = false;
    banner.loops = banner.loopSetting;
    banner.setCurrentFrame(0);
}
} // namespace

// Touch reach starts at the 16-pixel fallback until loadPictures measures the sheet. A pauseChoice
// of -1 means no pause choice yet.
StateMain::StateMain()
    : backgroundTiles{Vector2di(0, 0), Vector2di(160, 0), Vector2di(0, 120), Vector2di(160, 120)},
      plagueShowing(false), mutationShowing(false), touchDistanceSq(FALLBACK_TOUCH_DISTANCE_SQ),
      plagueLimit(FIRST_PLAGUE_LIMIT), mutationLimit(FIRST_MUTATION_LIMIT), pauseChoice(-1), playMode(PLAY_UNSET),
      playerType(AMOEBA_RED), seed(0), endReason(END_NOT_SAID), dataIdentity(0),
      contacts(snakes, quadrantLists, invincibility)
{
    // At least the type and mode slots exist, even when nothing was handed over.
    variables.resize(2);
}

StateMain::~StateMain()
{
    // Food and creatures are released explicitly before the other members.
    food1.reset();
    food2.reset();
    snakes.clear();
}

void StateMain::init()
{
    plagueShowing = false;
    mutationShowing = false;
    endReason = END_NOT_SAID;
    // The mode is read first because it decides whether the game is seeded, and the seed must be
    // set before placeFirstFood draws random positions and colours.
    playMode = playModeOf(variables);
    playerType = handedOverType();
    if (playMode == PLAY_NORMAL)
        seedNormalGame();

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

    // Quadrant lists start empty, so the first frame's steering finds no creatures filed until
    // foodAndFiling runs.
    for (std::vector<int>& list : quadrantLists)
        list.clear();
    invincibility.setInvincibilityLimit(INVINCIBILITY_MS);
    // One invincibility entry per creature; foodAndFiling resizes the tracker every frame to
    // follow the count.
    invincibility.resize(static_cast<unsigned>(snakes.size()));
}

void StateMain::loadPauseMenu()
{
    PauseMenu::load(pauseMenu, pausePanel);
}

void StateMain::loadSounds()
{
    blurpSound.loadSound("sounds/blurp.wav");
    bloopSound.loadSound("sounds/bloop.wav");
    plagueSound.loadSound("sounds/plague.wav");
}

void StateMain::loadPictures()
{
    dataIdentity = RuleData::identityIn(std::string());
    loadAmoeba(redAmoeba, RuleData::REACH_SHEET);
    const int frameWidth = redAmoeba.image.getWidth();
    // Two things touch within one red frame's width. A 16-pixel frame gives 256, which is compared
    // against squared distances, so no square root is needed. A failed load measures 0 and keeps
    // the fallback.
    touchDistanceSq = frameWidth > 0 ? static_cast<unsigned>(frameWidth * frameWidth) : FALLBACK_TOUCH_DISTANCE_SQ;
    loadAmoeba(greenAmoeba, "images/greenamoeba.png");
    loadAmoeba(blueAmoeba, "images/blueamoeba.png");

    // Ten marker frames, one file each, numbered 1 to 10 through leadingZero.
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

PLAY_MODES StateMain::playModeOf(const std::vector<Variable>& handedOver)
{
    // Mode value 1 means the demo and any other int a normal game. A missing slot or a slot
    // without an int leaves the mode unset.
    if (handedOver.size() <= MODE_SLOT || !handedOver[MODE_SLOT].hasInt)
        return PLAY_UNSET;
    return handedOver[MODE_SLOT].intValue == 1 ? PLAY_DEMO : PLAY_NORMAL;
}

// Before anything is drawn from the random source.
void StateMain::seedNormalGame()
{
    // A handed-over seed is used as given; without one, a fresh seed is drawn. The seed is stored
    // unsigned and set as a signed int.
    const bool given = variables.size() > SEED_SLOT && variables[SEED_SLOT].hasInt;
    seed = given ? static_cast<std::uint32_t>(variables[SEED_SLOT].intValue) : Random::freshSeed();
    Random::setSeed(static_cast<int>(seed));
}

// Value 0, or Strength when it is missing or names no type.
unsigned StateMain::handedOverType() const
{
    if (variables.size() <= TYPE_SLOT || !variables[TYPE_SLOT].hasInt)
        return AMOEBA_RED;
    const int type = variables[TYPE_SLOT].intValue;
    // Accepts only values from AMOEBA_RED to AMOEBA_GREEN; anything else becomes red.
    const bool named = type >= static_cast<int>(AMOEBA_RED) && type <= static_cast<int>(AMOEBA_GREEN);
    return named ? static_cast<unsigned>(type) : static_cast<unsigned>(AMOEBA_RED);
}

void StateMain::makeFirstCreatures()
{
    snakes.clear();
    // The player's creature goes in first, at index 0, where handleInput, the marker, scoring and
    // the plague look for it.
    snakes.push_back(std::make_unique<Snake>(Node(PLAYER_START, AMOEBA_NONE)));
    snakes.push_back(std::make_unique<Snake>(Node(FIRST_RIVAL_START, AMOEBA_NONE)));
    snakes.push_back(std::make_unique<Snake>(Node(SECOND_RIVAL_START, AMOEBA_NONE)));
    Snake& player = *snakes[0];
    Snake& firstRival = *snakes[1];
    Snake& secondRival = *snakes[2];

    const unsigned type = playerType;
    const Rivals rivals = rivalsOf(type);
    // The player's head is coloured before the rivals are fed, and the player is fed last. Each
    // creature gets its type's starting meals.
    player.setHeadColour(type);
    feed(firstRival, rivals.first);
    firstRival.velocity = FIRST_RIVAL_VELOCITY;
    feed(secondRival, rivals.second);
    secondRival.velocity = SECOND_RIVAL_VELOCITY;
    feed(player, type);

    // In a normal game the pad steers the player, so its brain is turned off. With no mode, the
    // player's brain steers by its colour. A demo leaves the brain as it was made.
    if (playMode == PLAY_NORMAL)
    {
        player.disableBrain();
        playerMarker.setPosition(markerPosition(player.nodes[0].position));
    }
    else if (playMode == PLAY_UNSET)
        player.brain.mode = Steering::modeForColour(player.nodes[0].colour, player.brain.mode);
}

// Returns false only without a pad. START toggles the pause, and the keys are reset so that one
// press toggles only once.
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
    // Only a normal game that still has creatures reads directions.
    if (playMode != PLAY_NORMAL || snakes.empty())
        return;
    // With no direction held, the velocity is left as it was, so the creature keeps moving. Up
    // with down gives (0, 1); up, down and left together give (-1, 1).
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
    // A negative value means nothing was chosen on this pass.
    const int chosen = PauseMenu::read(pauseMenu, *input);
    if (chosen < 0)
        return;
    pauseChoice = chosen;
    PauseMenu::carryOut(chosen, *this);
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
    // The order matters: animations and banners advance first, then the creatures move and meet,
    // the marker follows the moved head, and population events and food come last. The quadrant
    // lists filled at the end are what the next frame's steering reads.
    invincibility.update();
    animate();
    endFinishedBanners();
    if (snakes.empty())
        return;
    creaturePass();
    // Checked again after the pass, since the marker reads creature 0.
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

// Every creature there was at the start moves in turn, unless deaths
// have left fewer; contacts are resolved after each move.
void StateMain::creaturePass()
{
    // The count is taken before any move, and any index beyond the current list is skipped.
    // Contacts are reset for the frame with the reach and mode.
    const size_t atStart = snakes.size();
    contacts.startFrame(touchDistanceSq, playMode);
    for (unsigned i = 0; i < atStart; ++i)
    {
        if (i >= snakes.size())
            continue;
        steerAndMove(i);
        for (const ContactStep::Event& event : contacts.run(i))
            reactTo(event);
    }
}

void StateMain::steerAndMove(const unsigned& i)
{
    // Rivals choose a mode and target only while the player has nodes, using the player's quadrant
    // list from the last filing and the first food's position.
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
    // Positions are cut to whole pixels before the partition lookup.
    return screenPartition.getPartition(wholePixels(point));
}

// The contact step's report becomes score, sounds and the end of a normal
// game, in the order things happened: a bite scores with the multiplier
// of that moment.
void StateMain::reactTo(const ContactStep::Event& event)
{
    switch (event.kind)
    {
    case ContactStep::Event::BITE:
        // Only the player's bites score: the event's colour value plus one, so colour value 0
        // scores 1. The player being bitten resets the multiplier to 1.
        if (event.biter == 0)
            score.changeScore(static_cast<int>(event.colour) + 1);
        if (event.creature == 0)
            score.setMultiplier(1);
        blurpSound.play();
        if (event.segment == 0 && event.creature == 0 && playMode == PLAY_NORMAL)
        {
            // The first bite that took the head decides; the frame plays on.
            if (endReason == END_NOT_SAID)
                endReason = EndReason::ofBite(event.biterColour);
            // gameLost may run more than once in a frame; each call rewrites the same slots.
            gameLost();
        }
        break;
    case ContactStep::Event::DEATH:
        // The player's death ends a normal game with whatever end reason is already set.
        if (event.creature == 0 && playMode == PLAY_NORMAL)
            gameLost();
        break;
    case ContactStep::Event::SPLIT:
        // Any creature's split raises the player's multiplier.
        bloopSound.play();
        score.increaseMultiplier();
        break;
    }
}

void StateMain::gameLost()
{
    // For the game-over screen: the score, and why the game was lost.
    if (variables.size() <= END_REASON_SLOT)
        variables.resize(END_REASON_SLOT + 1);
    // The score is written into slot 1, replacing the mode, and the reason into slot 3. The list
    // is first grown to four slots if needed.
    variables[MODE_SLOT].setInt(score.getScore());
    variables[END_REASON_SLOT].setInt(endReason);
    nextState = STATE_GAMEOVER;
    changeRequested = true;
}

void StateMain::populationEvents()
{
    // The plague is checked first, so at most one event happens per frame. With limits 6 and 4,
    // five or six creatures bring mutation, and seven or more bring the plague.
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
    // The limit rises before it sets the toll. Seven creatures at limit 6 raise it to 7 and lose
    // min(3, 6) = 3, leaving 4. Subtracting one from the size guarantees the first creature
    // remains.
    plagueLimit += 1;
    const size_t victims = std::min<size_t>(plagueLimit / 2, snakes.size() - 1);
    snakes.resize(snakes.size() - victims);
    plagueShowing = true;
}

void StateMain::mutate()
{
    plagueSound.play();
    // Each mutation raises the threshold by 2: 4, 6, 8, and so on. Creatures whose brain is off
    // keep it off; the others take the mode for their new head colour.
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
    // Filing starts afresh each frame: every creature with a head goes into its head's quadrant
    // list, which steering reads on the next frame.
    for (std::vector<int>& list : quadrantLists)
        list.clear();
    // A food's quadrant is read again after a meal, since eaten food moves to a new random place.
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
    // Food is taken when the squared distance is at most touchDistanceSq. With 256, a head 10 and
    // 12 pixels off (100 + 144 = 244) eats; one 12 and 12 off (288) does not.
    if (dx * dx + dy * dy > static_cast<float>(touchDistanceSq))
        return false;
    // Only the player scores, the food colour's value plus one. The food then reappears elsewhere
    // in a new colour.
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
    renderAmoebas();
    renderPlayer();
    renderScoreLine();
    renderBanners();
}

// One water animation fills the four quarters, each a frame further on,
// so the caustics run on from quarter to quarter.
void StateMain::renderBackground()
{
    const int frame = background.getCurrentFrame();
    // Tile index i shows the frame i steps ahead, wrapping at 16. At frame 14, tile 0 shows 14,
    // tile 1 shows 15, tile 2 shows 0 and tile 3 shows 1. The current frame is restored afterwards
    // so the animation's own count is undisturbed.
    const size_t order[] = {3, 2, 1, 0};
    for (const size_t tile : order)
    {
        background.setPosition(backgroundTiles[tile].x, backgroundTiles[tile].y);
        background.setCurrentFrame((frame + static_cast<int>(tile)) % BACKGROUND_FRAMES);
        background.render();
    }
    background.setCurrentFrame(frame);
}

// The food, then the creatures from the last to the first, so that the
// player's creature lies on top of the others.
void StateMain::renderAmoebas()
{
    amoebaDrawing.clear();
    amoebaDrawing.add(*food1);
    amoebaDrawing.add(*food2);
    for (auto snake = snakes.rbegin(); snake != snakes.rend(); ++snake)
        amoebaDrawing.add(**snake);
    amoebaDrawing.render(redAmoeba, greenAmoeba, blueAmoeba);
}

void StateMain::renderPlayer()
{
    if (snakes.empty())
        return;
    Snake& player = *snakes[0];
    // The brain is set again every frame. Without a mode, the player's brain follows its head
    // colour; in a normal game it is kept off while the marker is drawn.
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
    // The text moves on with each print, so its start is reset every frame.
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
        // Both banners print at the same place, and the colour returns to white for the next score
        // line.
        hudText.setPosition(BANNER_TEXT_POSITION.x, BANNER_TEXT_POSITION.y);
        hudText.setColour(Colour(GREEN));
        hudText.print("THE PLAGUE!");
        hudText.setColour(Colour(WHITE));
    }
    if (mutationShowing)
    {
        mutationBanner.render();
        hudText.setPosition(BANNER_TEXT_POSITION.x, BANNER_TEXT_POSITION.y);
        // Printed piece after piece, each in its own colour, relying on the relative placement set
        // in init.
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
    PauseMenu::render(pauseMenu, pausePanel);
}
