/*
 * Runs the title screen: a title animation that shimmers at random intervals, two side panels that
 * sweep back and forth, a centred logo, and one Menu that is rebuilt for whichever page is open
 * (main, creature, Extras, Replays, Options or Controls). The shown flags decide which page
 * handleInput serves, and leavePages must run before any switch away from Replays, Options or
 * Controls so their changes are kept. Choices that leave the title put hand-over values in
 * variables and request a state change. update moves the panels and the title, and render draws
 * the whole screen unless only the panels moved over an unchanged backdrop; then it copies back
 * just the strips under them from an offscreen copy.
 */
#include "game/StateTitle.h"

#include "engine/graphics/Blitter.h"
#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StringMenuItem.h"
#include "engine/util/Random.h"
#include "game/Node.h"
#include "game/PlayerSettings.h"
#include "game/QuintavelStates.h"
#include "game/TitleMenu.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace
{
// Passed as the title animation's loop count.
const int FOREVER = -1;
// Frames titlefinalblur0.png to titlefinalblur5.png are loaded.
const int TITLE_FRAMES = 6;

// Waits between title shimmers and between panel sweeps, in seconds.
const int SHORTEST_WAIT = 1;
// Both waits are drawn from waitRandom, which is given these two limits.
const int LONGEST_WAIT = 10;

// The panels sweep between these left-panel positions and rest beyond the
// lower one.
const float LEFT_PANEL_START = -20.0f;
// sweepPanels flips the step only once the left panel is past a bound, so it overshoots by one:
// starting at -20 with step 1 it climbs to 1, then falls to -23, where it rests.
const float LEFT_PANEL_RIGHTMOST = 0.0f;
const float LEFT_PANEL_LEFTMOST = -22.0f;
// The right panel stands this far in from the right edge.
const int RIGHT_PANEL_INSET = 98;

// Share of the screen height handed to startTextPage for the creature page, in place of
// TitleMenu::Y_SHARE.
const float CREATURE_MENU_Y_SHARE = 0.333f;

// Button sheets of the creature page: 9 x 2 frames each.
const unsigned BUTTON_X_TILES = 9;
// Both the deselected sheet and every selected sheet are cut into these tiles.
const unsigned BUTTON_Y_TILES = 2;
const char* const DESELECTED_BUTTON = "images/DeselectedButton.gif";
// The buttons' outline and bevel, in pixels, round their face.
const int BUTTON_RIM = 2;

// These are menu indices: index 0 is the unselectable "Main Menu" heading, so Start is 1.
enum MAIN_ENTRIES
{
    MAIN_START = 1,
    MAIN_DEMO = 2,
    MAIN_EXTRAS = 3,
    MAIN_QUIT = 4
};

// The Extras page under its heading, in order: a new entry is one more
// line here and a case in extrasMenuChoice.
enum class Extra
{
    HISCORES,
    REPLAYS,
    CREDITS,
    OPTIONS,
    BACK
};
struct ExtrasEntry
{
    const char* text;
    Extra extra;
};
// extrasMenuChoice reads this array at selection minus 1, so the menu order and the array order
// must stay the same.
const ExtrasEntry EXTRAS_ENTRIES[] = {{"Hi-Scores", Extra::HISCORES},
                                      {"Replays", Extra::REPLAYS},
                                      {"Credits", Extra::CREDITS},
                                      {"Options", Extra::OPTIONS},
                                      {"Back", Extra::BACK}};

// The page's index of an entry: the heading comes first.
int extrasIndex(const Extra& extra)
{
    // Starts at 1 to step over the heading, so Extra::REPLAYS gives 2; -1 for a value not in the
    // table.
    int index = 1;
    for (const ExtrasEntry& entry : EXTRAS_ENTRIES)
    {
        if (entry.extra == extra)
            return index;
        ++index;
    }
    return -1;
}

// The creature page's entries in order; "Back" borrows the Speed look.
struct CreatureEntry
{
    const char* text;
    const char* selectedLook;
};
// No heading on this page, so Strength is index 0; creatureMenuChoice turns indices 0 to 2 into
// types 1 to 3.
const CreatureEntry CREATURE_ENTRIES[] = {{"Strength", "images/StrengthButton.gif"},
                                          {"Speed", "images/SpeedButton.gif"},
                                          {"Poison", "images/PoisonButton.gif"},
                                          {"Back", "images/SpeedButton.gif"}};
// Index of Back: every entry before it starts a game.
const int CREATURE_BACK = 3;

const int DEMO_TYPE = AMOEBA_RED;

// A panel keyed on magenta in every frame.
void loadPanel(Sprite& panel, const std::string& path)
{
    // Every frame gets the key, not just the first.
    panel.loadSprite(path);
    for (unsigned frame = 0; frame < panel.image.size(); ++frame)
        panel.image.setTransparentColour(frame, Colour(MAGENTA));
}

// Whole seconds a timer in seconds mode has counted.
bool waited(const Timer& timer, const int& seconds)
{
    // true once the timer, started with its wait drawn, has counted at least that many seconds.
    return timer.getScaledTicks() >= seconds;
}
} // namespace

// replaysPageSlot -1 makes init open the main menu; lastSelection -1 means no choice made this
// frame.
StateTitle::StateTitle(PlayerSettings& settings)
    : overlaysMoving(false), overlayStep(1), titlePlaying(false), shimmerTimer(TIMER_SECONDS),
      sweepTimer(TIMER_SECONDS), waitRandom(SHORTEST_WAIT, LONGEST_WAIT), shimmerWait(0), sweepWait(0),
      creatureMenuShown(false), extrasMenuShown(false), replaysShown(false), optionsShown(false),
      controlsShown(false), replaysPageSlot(-1), options(settings, PlayerSettings::settingsPath()),
      controls(PlayerSettings::controlMapPath()), lastSelection(-1), screenShows(false), backdropReady(false)
{
    // The title's timing decides no game.
    waitRandom.source = Random::scenery();
}

StateTitle::~StateTitle()
{
    // Closes any open page so Options are saved and Controls changes kept when the state is
    // destroyed.
    leavePages();
}

// Whatever the page open changed is kept when it closes.
void StateTitle::leavePages()
{
    if (optionsShown)
        options.save();
    // The Controls page needs the input to hand its changes to.
    if (controlsShown && input)
        controls.leave(*input);
    replaysShown = false;
    optionsShown = false;
    controlsShown = false;
}

// Keeps changes without closing the page: keepChanges rather than leave, and no flags cleared.
void StateTitle::onDisplayLost()
{
    if (optionsShown)
        options.save();
    if (controlsShown && input)
        controls.keepChanges(*input);
}

// Clearing keys stops a press held over from the previous state acting on the first frame.
void StateTitle::init()
{
    if (input)
        input->resetKeys();
    creatureMenuShown = false;
    extrasMenuShown = false;
    replaysShown = false;
    optionsShown = false;
    controlsShown = false;
    music.loadMusic("music/forbidden_water.mod");
    music.setLooping(true);
    music.play();
    // Two hand-over values are always ready for startGame and the Replays page.
    variables.resize(2);

    loadTitleAnimation();
    waitRandom.setLimits(SHORTEST_WAIT, LONGEST_WAIT);
    shimmerTimer.setMode(TIMER_SECONDS);
    shimmerTimer.start();
    sweepTimer.setMode(TIMER_SECONDS);
    sweepTimer.start();
    // The first shimmer and sweep come after a random wait too.
    shimmerWait = waitRandom.nextInt();
    sweepWait = waitRandom.nextInt();
    loadPanels();
    loadLogo();
    // A slot set beforehand reopens the Replays page at that slot instead of the main menu.
    if (replaysPageSlot >= 0)
    {
        replaysShown = true;
        showReplaysPage(replaysPageSlot);
    }
    else
        showMainMenu();
    loadSounds();
}

void StateTitle::loadTitleAnimation()
{
    for (int n = 0; n < TITLE_FRAMES; ++n)
        titleAnimation.loadFrame("images/titlefinalblur" + std::to_string(n) + ".png");
    // Forwards, then back, without end; shimmerTitle pauses it on frame 0.
    titleAnimation.setFrameRate(TIMER_15FPS);
    titleAnimation.setLooping(FOREVER);
    titleAnimation.setPingPong(true);
    titlePlaying = true;
}

void StateTitle::loadPanels()
{
    loadPanel(overlayLeft, "images/overlayL.png");
    overlayLeft.setPosition(LEFT_PANEL_START, 0.0f);
    loadPanel(overlayRight, "images/overlayR.png");
    // On a 320-pixel-wide screen the right panel stands at x 222.
    overlayRight.setPosition(static_cast<float>(GFX::getXResolution() - RIGHT_PANEL_INSET), 0.0f);
    overlaysMoving = true;
    overlayStep = 1;
}

// Centred on the bottom edge.
void StateTitle::loadLogo()
{
    logo.loadSprite("images/tarnik.png");
    // Half the spare width, truncated to a whole pixel: a 101-pixel logo on a 320 screen gives
    // 109.5, so x 109.
    const float x = static_cast<float>(GFX::getXResolution() - logo.image.getWidth()) * 0.5f;
    logo.setPosition(static_cast<float>(static_cast<int>(x)),
                     static_cast<float>(GFX::getYResolution() - logo.image.getHeight()));
}

void StateTitle::loadSounds()
{
    confirmSound.loadSound("sounds/blurp.wav");
    backSound.loadSound("sounds/plague.wav");
    moveSound.loadSound("sounds/bloop.wav");
}

void StateTitle::showMainMenu()
{
    TitleMenu::startTextPage(menu, TitleMenu::Y_SHARE);
    TitleMenu::addTextEntry(menu, "Main Menu", false);
    for (const char* entry : {"Start", "Demo", "Extras", "Quit"})
        TitleMenu::addTextEntry(menu, entry, true);
    // Selection starts on Start, past the heading.
    menu.setSelection(MAIN_START);
    panel.fit(menu);
}

void StateTitle::showExtrasMenu()
{
    TitleMenu::startTextPage(menu, TitleMenu::Y_SHARE);
    TitleMenu::addTextEntry(menu, "Extras", false);
    for (const ExtrasEntry& entry : EXTRAS_ENTRIES)
        TitleMenu::addTextEntry(menu, entry.text, true);
    menu.setSelection(extrasIndex(Extra::HISCORES));
    panel.fit(menu);
}

void StateTitle::showCreatureMenu()
{
    TitleMenu::startTextPage(menu, CREATURE_MENU_Y_SHARE);
    for (const CreatureEntry& entry : CREATURE_ENTRIES)
    {
        menu.addItem(ANIMATION_STRING_ITEM);
        menu.setIsSelectable(true);
        menu.setMenuItemText(entry.text);
        menu.loadFrames(DESELECTED_BUTTON, BUTTON_X_TILES, BUTTON_Y_TILES);
        menu.loadSelectionFrames(entry.selectedLook, BUTTON_X_TILES, BUTTON_Y_TILES);
    }
    // Sheet buttons change by themselves, which is why render always draws this page whole.
    menu.setUseHardware(true);
    // The selection marks either side of a name stay on the button's face,
    // a pixel in from its rim.
    menu.indentText(BUTTON_RIM + 1);
    menu.setSelection(0);
    panel.fit(menu);
}

void StateTitle::showReplaysPage(const int& slot)
{
    // Every page change refits the panel behind the rebuilt menu.
    replays.show(menu, slot);
    panel.fit(menu);
}

void StateTitle::showOptionsPage(const OptionsPage::Entry& selected)
{
    options.show(menu, selected);
    panel.fit(menu);
}

void StateTitle::showControlsPage(const int& selected)
{
    // Without input the menu is left as it was but still fitted.
    if (input)
        controls.show(menu, *input, selected);
    panel.fit(menu);
}

// Pointers to this state's own sounds, good only while it lives.
TitleMenu::Sounds StateTitle::sounds()
{
    TitleMenu::Sounds menuSounds;
    menuSounds.confirm = &confirmSound;
    menuSounds.back = &backSound;
    menuSounds.move = &moveSound;
    return menuSounds;
}

void StateTitle::handleInput()
{
    // Cleared every frame so the choice handlers see only this frame's confirmed selection.
    lastSelection = -1;
    if (!input)
        return;
    input->update();
    // The Options and Controls pages read the pad themselves.
    if (controlsShown)
    {
        handleControlsInput();
        return;
    }
    if (optionsShown)
    {
        handleOptionsInput();
        return;
    }
    if (replaysShown)
    {
        handleReplaysInput();
        return;
    }
    // Every handled control clears all of them, so one acts per frame.
    if (input->isUp())
    {
        menu.menuUp();
        moveSound.play();
        input->resetKeys();
    }
    if (input->isDown())
    {
        menu.menuDown();
        moveSound.play();
        input->resetKeys();
    }
    if (input->isB())
    {
        confirmSound.play();
        lastSelection = menu.getSelection();
        if (creatureMenuShown)
            creatureMenuChoice();
        else if (extrasMenuShown)
            extrasMenuChoice();
        else
            mainMenuChoice();
        input->resetKeys();
    }
    // From the main or Extras page START goes straight to the creature page; on the creature page
    // it confirms like B.
    if (input->isStart())
    {
        confirmSound.play();
        if (creatureMenuShown)
        {
            lastSelection = menu.getSelection();
            creatureMenuChoice();
        }
        else
        {
            creatureMenuShown = true;
            extrasMenuShown = false;
            showCreatureMenu();
        }
        input->resetKeys();
    }
    // On the main page X only plays the sound.
    if (input->isX())
    {
        backSound.play();
        if (creatureMenuShown || extrasMenuShown)
        {
            creatureMenuShown = false;
            extrasMenuShown = false;
            showMainMenu();
        }
        input->resetKeys();
    }
}

void StateTitle::mainMenuChoice()
{
    switch (lastSelection)
    {
    case MAIN_START:
        creatureMenuShown = true;
        showCreatureMenu();
        break;
    case MAIN_DEMO:
        // Demo flag 1 with the demo's creature type.
        startGame(DEMO_TYPE, 1);
        break;
    case MAIN_EXTRAS:
        extrasMenuShown = true;
        showExtrasMenu();
        break;
    case MAIN_QUIT:
        // nextState 0 goes with the quit request.
        quitRequested = true;
        nextState = 0;
        break;
    default:
        break;
    }
}

void StateTitle::extrasMenuChoice()
{
    // Selection 0 is the heading, so only 1 to 5 name an entry.
    if (lastSelection < 1 || lastSelection > static_cast<int>(std::size(EXTRAS_ENTRIES)))
        return;
    switch (EXTRAS_ENTRIES[lastSelection - 1].extra)
    {
    case Extra::HISCORES:
        // No score with it: the table is shown without a name to enter.
        variables.resize(1);
        nextState = STATE_GAMEOVER;
        changeRequested = true;
        break;
    case Extra::REPLAYS:
        extrasMenuShown = false;
        replaysShown = true;
        showReplaysPage(-1);
        break;
    case Extra::CREDITS:
        nextState = STATE_CREDITS;
        changeRequested = true;
        break;
    case Extra::OPTIONS:
        extrasMenuShown = false;
        optionsShown = true;
        showOptionsPage(OptionsPage::MUSIC);
        break;
    case Extra::BACK:
        extrasMenuShown = false;
        showMainMenu();
        break;
    }
}

void StateTitle::handleReplaysInput()
{
    // LEAVE returns to Extras with Replays selected, so the cursor lands where the page was opened
    // from.
    switch (replays.handleInput(*input, menu, sounds()))
    {
    case ReplaysPage::STAY:
        break;
    case ReplaysPage::LEAVE:
        leavePages();
        extrasMenuShown = true;
        showExtrasMenu();
        menu.setSelection(extrasIndex(Extra::REPLAYS));
        break;
    case ReplaysPage::WATCH:
        // Value 0 carries the slot to the replay state.
        variables.resize(2);
        variables[0].setInt(replays.chosenSlot());
        nextState = STATE_REPLAY;
        changeRequested = true;
        break;
    case ReplaysPage::START_GAME:
        leavePages();
        creatureMenuShown = true;
        showCreatureMenu();
        break;
    }
}

void StateTitle::handleOptionsInput()
{
    switch (options.handleInput(*input, menu, sounds()))
    {
    case OptionsPage::STAY:
        break;
    case OptionsPage::LEAVE:
        leavePages();
        extrasMenuShown = true;
        showExtrasMenu();
        menu.setSelection(extrasIndex(Extra::OPTIONS));
        break;
    // leavePages saves the options before Controls opens.
    case OptionsPage::OPEN_CONTROLS:
        leavePages();
        controlsShown = true;
        showControlsPage(0);
        break;
    case OptionsPage::START_GAME:
        leavePages();
        creatureMenuShown = true;
        showCreatureMenu();
        break;
    }
}

void StateTitle::handleControlsInput()
{
    switch (controls.handleInput(*input, menu, sounds()))
    {
    case ControlsPage::STAY:
        break;
    case ControlsPage::LEAVE:
        leavePages();
        optionsShown = true;
        // Back on Options with its Controls entry selected.
        showOptionsPage(OptionsPage::CONTROLS);
        break;
    case ControlsPage::START_GAME:
        leavePages();
        creatureMenuShown = true;
        showCreatureMenu();
        break;
    }
}

void StateTitle::creatureMenuChoice()
{
    // Speed at index 1 starts a game with type 2; any other index does nothing.
    if (lastSelection >= 0 && lastSelection < CREATURE_BACK)
        startGame(lastSelection + 1, 0);
    else if (lastSelection == CREATURE_BACK)
    {
        creatureMenuShown = false;
        showMainMenu();
    }
}

// Value 0 is the creature type, value 1 the demo flag (0 or 1), as StateMain reads them.
void StateTitle::startGame(const int& type, const int& demo)
{
    variables.resize(2);
    variables[0].setInt(type);
    variables[1].setInt(demo);
    nextState = STATE_MAIN;
    changeRequested = true;
}

void StateTitle::update()
{
    // Sub-pages update their entries before the menu itself updates.
    if (optionsShown)
        options.update(menu);
    if (controlsShown && input)
        controls.update(*input, menu, sounds());
    menu.update();
    sweepPanels();
    shimmerTitle();
}

// The panels drift right until the left one passes 0, back until it
// passes -22, and rest there until the next sweep is due.
void StateTitle::sweepPanels()
{
    // Past the left bound the panels rest; when the wait is over a new wait is drawn and the timer
    // restarts.
    if (overlayLeft.position.x < LEFT_PANEL_LEFTMOST)
    {
        overlaysMoving = false;
        if (waited(sweepTimer, sweepWait))
        {
            overlaysMoving = true;
            sweepWait = waitRandom.nextInt();
            sweepTimer.start();
        }
    }
    if (!overlaysMoving)
        return;
    // Flipping before the move turns the overshoot back: at 1 the step becomes -1 and the panel
    // returns to 0.
    if (overlayLeft.position.x > LEFT_PANEL_RIGHTMOST || overlayLeft.position.x < LEFT_PANEL_LEFTMOST)
        overlayStep = -overlayStep;
    const float step = static_cast<float>(overlayStep);
    // Truncating keeps both panels on whole pixels, which the strip copying in restoreUnder relies
    // on.
    overlayLeft.position.x = std::trunc(overlayLeft.position.x + step);
    overlayRight.position.x = std::trunc(step + overlayRight.position.x);
}

// The title plays forwards and back every few seconds and rests on its
// first frame in between.
void StateTitle::shimmerTitle()
{
    // Off frame 0 the ping-pong runs on; coming back to frame 0 stops it until the next wait is
    // over.
    if (titleAnimation.getCurrentFrame() != 0)
    {
        if (titlePlaying)
            titleAnimation.update();
        return;
    }
    titlePlaying = false;
    if (!waited(shimmerTimer, shimmerWait))
        return;
    shimmerWait = waitRandom.nextInt();
    shimmerTimer.start();
    titlePlaying = true;
    // This update moves off frame 0, so later frames take the branch above.
    titleAnimation.update();
}

void StateTitle::render()
{
    // Look records what the screen would show, to compare with what the last render left.
    const Look look = currentLook();
    // The creature page's buttons move by themselves.
    if (screenShows && !creatureMenuShown && titleCoversScreen() && sameBackdrop(look, shown))
    {
        // Nothing moved at all, so the screen already holds this look.
        const bool panelsStill = look.leftPanelAt == shown.leftPanelAt && look.rightPanelAt == shown.rightPanelAt;
        // A failed panel redraw falls through to a whole draw.
        if (panelsStill || redrawPanels(look))
        {
            shown = look;
            return;
        }
    }
    drawWhole();
    shown = look;
    screenShows = true;
}

void StateTitle::drawWhole()
{
    titleAnimation.render();
    // The panel is drawn over the title's current frame.
    panel.render(titleAnimation.screen, titleAnimation.image, titleAnimation.getCurrentFrame());
    menu.render();
    logo.render();
    // Right first, so the left panel lies on top where they overlap; redrawPanels keeps the same
    // order.
    overlayRight.render();
    overlayLeft.render();
}

StateTitle::Look StateTitle::currentLook() const
{
    Look look;
    look.titleFrame = titleAnimation.getCurrentFrame();
    look.titleAt = Vector2di(titleAnimation.x, titleAnimation.y);
    // false for the creature page, whose button pictures animate, so sameBackdrop never matches
    // there.
    look.menuStill = describeTextLines(menu, look.menuLines);
    look.menuSelection = menu.getSelection();
    look.logoAt = logo.position;
    look.leftPanelAt = overlayLeft.position;
    look.rightPanelAt = overlayRight.position;
    return look;
}

bool StateTitle::sameBackdrop(const Look& a, const Look& b)
{
    // Panel positions are left out: they are what redrawPanels can redraw alone.
    return a.titleFrame == b.titleFrame && a.titleAt.x == b.titleAt.x && a.titleAt.y == b.titleAt.y &&
           a.menuStill && b.menuStill && a.menuLines == b.menuLines && a.menuSelection == b.menuSelection &&
           a.logoAt == b.logoAt;
}

// Writes what a menu of text lines shows (each line's text, place and
// whether it is selected) so that two renders can be compared; false for a
// menu holding anything else, whose pictures may change by themselves.
bool StateTitle::describeTextLines(const Menu& menu, std::string& lines)
{
    lines.clear();
    for (const auto& item : menu.items)
    {
        // Any item that is not a text line, such as a creature button, ends the description.
        const auto* line = dynamic_cast<const StringMenuItem*>(item.get());
        if (!line)
            return false;
        lines += line->text;
        // The separator keeps "ab" then "c" distinct from "a" then "bc".
        lines += '\0';
        const Vector2di at = wholePixels(line->position);
        lines += std::to_string(at.x) + ',' + std::to_string(at.y);
        lines += line->isSelected ? '*' : ' ';
    }
    return true;
}

// Each frame of the title hides whatever the screen showed before, so the
// screen holds nothing older than the last render. (A title that let the
// previous frame show through would be drawn whole every time.)
bool StateTitle::titleCoversScreen() const
{
    const Image& image = titleAnimation.image;
    const SDL_Surface* screen = titleAnimation.screen;
    const unsigned frame = static_cast<unsigned>(titleAnimation.getCurrentFrame());
    // The frame must be its own opaque surface placed at or above and left of the origin.
    if (!screen || image.sheet || frame >= image.surfaces.size() || image.alpha != 255 || titleAnimation.x > 0 ||
        titleAnimation.y > 0)
        return false;
    const SDL_Surface* picture = image.surfaces[frame].first;
    // It must reach the right and bottom edges with no colour key, surface alpha or alpha channel:
    // a 330-wide frame at x -10 covers a 320 screen.
    return picture->w + titleAnimation.x >= screen->w && picture->h + titleAnimation.y >= screen->h &&
           !(picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) && picture->format->Amask == 0;
}

// Only the panels moved: the strips they covered and cover now are drawn
// again from the backdrop, then the panels over them.
bool StateTitle::redrawPanels(const Look& look)
{
    // The backdrop is composed again only when what lies under the panels has changed since it was
    // made.
    if ((!backdropReady || !sameBackdrop(backdropLook, look)) && !composeBackdrop(look))
        return false;
    restoreUnder(overlayRight, shown.rightPanelAt, look.rightPanelAt);
    restoreUnder(overlayLeft, shown.leftPanelAt, look.leftPanelAt);
    overlayRight.render();
    overlayLeft.render();
    return true;
}

bool StateTitle::composeBackdrop(const Look& look)
{
    SDL_Surface* screen = titleAnimation.screen;
    // The buffer is made from the screen the first time it is needed.
    if (!backdrop.buffer)
        backdrop.update(screen);
    // Restored strips are plain copies only between surfaces of one format.
    if (!backdrop.buffer || !Blitter::copiesDirectly(backdrop.buffer, screen))
        return false;
    // The backdrop holds everything drawWhole draws except the two panels.
    titleAnimation.render(backdrop.buffer);
    panel.render(backdrop.buffer, titleAnimation.image, titleAnimation.getCurrentFrame());
    menu.render(backdrop.buffer);
    logo.render(backdrop.buffer);
    backdropLook = look;
    backdropReady = true;
    return true;
}

void StateTitle::restoreUnder(const Sprite& panel, const Vector2df& was, const Vector2df& now)
{
    // An unloaded panel covered nothing.
    if (panel.image.size() == 0)
        return;
    const Vector2di from = wholePixels(was);
    const Vector2di to = wholePixels(now);
    // The strip spans the panel's old and new places: a 120-wide panel going from x -20 to -19
    // gives a strip at -20, 121 wide.
    const int left = std::min(from.x, to.x);
    const int top = std::min(from.y, to.y);
    const int right = std::max(from.x, to.x) + panel.image.getWidth();
    const int bottom = std::max(from.y, to.y) + panel.image.getHeight();
    SDL_Rect strip;
    strip.x = static_cast<Sint16>(left);
    strip.y = static_cast<Sint16>(top);
    strip.w = static_cast<Uint16>(right - left);
    strip.h = static_cast<Uint16>(bottom - top);
    // Copied to the same place it came from, since backdrop and screen share coordinates.
    Blitter::blit(backdrop.buffer, &strip, titleAnimation.screen, left, top);
}
