/*
 * Plays the credits screen. Once per LINE_MS of scaled time, updateUnthrottled advances to the
 * next script line, recolours the frame and text, and moves the three particle fountains to the
 * line. Every frame, update drifts the text and the pictures and refills the fountains. render
 * clears the screen, then draws the fountains, the line's picture from pictureForLine, the static
 * with its coloured border, and finally the text from displayedLine. The shared random generator
 * has its limits set again before each use, because drawStatic narrows them to 3..4 every frame.
 * On the empty last line the music fades, the fountains hide and the static grows to cover the
 * screen; the next advance requests the title state.
 */
#include "game/StateCredits.h"

#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/Random.h"
#include "game/QuintavelStates.h"

#include <SDL/SDL.h>

#include <algorithm>

namespace
{
const char* const FONT_FILE = "font/quintavel.ttf";
const char* const MUSIC_FILE = "music/credits.mod";
const char* const VERSION_MARK = "[VERSION]";

// Index 53 is the empty closing line. Reaching it starts the fade-out, and advancing past it
// leaves the screen.
const int LAST_LINE = StateCredits::SCRIPT_LINES - 1;

const float AVATAR_X = 160.0f;
const float AVATAR_Y = 45.0f;
// The pictures turn at these heights.
const int AVATAR_TOP = 7;
const int AVATAR_BOTTOM = 233;
const int TEXT_STEP = 2;
const int TEXT_START_X = 10;
// Where each line starts. textX never changes from TEXT_START_X, so the fountains' x places are
// derived from it.
const int TEXT_START_Y = 110;
// A frame colour has at least one channel above this, so it is never
// near black.
const int DARKEST_CHANNEL = 20;
const int BORDER_THICKNESS = 5;
// The closing static grows from the centre until it reaches these.
const int CLOSING_STATIC_LEFT = 4;
const int CLOSING_STATIC_TOP = 2;

// One fountain's settings, copied into an Emitter by startFountains: particle pool size, lifetime,
// start position, maximum speed on both axes, colour, whether particles fade, and spread.
struct Fountain
{
    int max;
    int lifeTime;
    Vector2df position;
    float speed;
    Colour colour;
    bool fading;
    float deviation;
};

// The first two fountains start alike and get random colours with each new line. The third keeps
// its blue and fades its particles.
const Fountain FOUNTAINS[] = {
    {10, 400, Vector2df(160.0f, 120.0f), 1.5f, Colour(ORANGE), false, 0.2f},
    {10, 400, Vector2df(160.0f, 120.0f), 1.5f, Colour(ORANGE), false, 0.2f},
    {40, 500, Vector2df(140.0f, 90.0f), 1.2f, Colour(BLUE), true, 0.1f},
};

// Fills the w by h rectangle at the surface's top-left with pixel value 0. render passes half the
// width to clear only the text's side.
void fill(SDL_Surface* surface, const int& w, const int& h)
{
    SDL_Rect area = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(surface, &area, 0);
}
} // namespace

// The Quintavel team by its crews, each under the heading of its work, then
// the free software the game stands on. A line that names a crew or a
// program shows its emblem; the programs without one share a picture.
const std::array<const char*, StateCredits::SCRIPT_LINES> StateCredits::SCRIPT = {
    "Quintavel",
    "[VERSION]",
    "By the Quintavel Team",
    "",
    "Game Concept:",
    "The Design Crew",
    "",
    "Project Lead:",
    "The Design Crew",
    "",
    "Assistant Coder:", // 10
    "The Engine Crew",
    "",
    "Graphics:",
    "The Pixel Crew",
    "",
    "Music:",
    "The Music Crew",
    "The Sound Crew",
    "NumPy / vorbis-tools",
    "", // 20
    "Testing:",
    "The Design Crew",
    "The Engine Crew",
    "Valgrind",
    "GoogleTest",
    "QEMU",
    "Xvfb",
    "The Test Crew",
    "",
    "Thanks:", // 30
    "SDL / sdl12-compat",
    "SDL_image",
    "SDL_ttf",
    "SDL_mixer",
    "SDL_gfx",
    "FreeType",
    "Others I forgot...",
    "",
    "Special Thanks:",
    "libmikmod - for MODs", // 40
    "libvorbis - for Ogg",
    "Debian - for the OS",
    "CMake - for builds",
    "GNU - for the tools",
    "",
    "In Loving Memory Of",
    "every eaten amoeba",
    "",
    "Our first game, 2026",
    "Tarnik Powered", // 50
    "Quintavel Team 2026",
    "See README.md",
    "",
};

// A line shows the first picture, in this order, one of whose names it
// contains.
const std::array<StateCredits::Picture, StateCredits::PICTURE_SLOTS> StateCredits::PICTURES = {{
    {"images/avatars/design.png", 1, true, {"Design Crew"}},
    {"images/avatars/team.png", 1, true, {"Quintavel Team"}},
    {"images/avatars/sdl_image.png", 1, true, {"SDL_image"}},
    {"images/avatars/tests.jpg", 1, true, {"Test Crew"}},
    {"images/avatars/sdl_ttf.png", 1, true, {"SDL_ttf"}},
    {"images/avatars/sdl.png", 1, true, {"sdl12-compat"}},
    {"images/avatars/googletest.png", 1, true, {"GoogleTest"}},
    {"images/avatars/sdl_mixer.png", 1, true, {"SDL_mixer"}},
    {"images/avatars/xvfb.png", 1, true, {"Xvfb"}},
    // Those without a picture of their own.
    {"images/avatars/unknown.png", 1, true, {"Sound Crew", "NumPy", "Valgrind", "QEMU", "libmikmod"}},
    {"images/avatars/freetype.gif", 1, true, {"FreeType"}},
    {"images/avatars/sdl_gfx.gif", 1, true, {"SDL_gfx"}},
    {"images/avatars/music.jpg", 1, true, {"Music Crew"}},
    {"images/avatars/crew.png", 5, true, {"Engine Crew"}},
    {"images/avatars/pixels.png", 1, true, {"Pixel Crew"}},
    {"images/avatars/debian.png", 1, true, {"Debian"}},
    {"images/avatars/tarnik.png", 1, true, {"Tarnik"}},
    {"images/avatars/vorbis.png", 4, false, {"libvorbis"}},
}};

// The text starts rising, but the first advance flips it, so the first new line sinks. The closing
// static begins as a four-pixel square around (160, 120).
StateCredits::StateCredits()
    : avatarsRising(false), textRising(true), closingStatic{158, 118, 162, 122}, entryTimer(TIMER_MILLISECONDS),
      line(0), textX(TEXT_START_X), textY(TEXT_START_Y), frameColour(WHITE), clearWholeScreen(true),
      emittersVisible(true), halfWidth(0), script(SCRIPT.begin(), SCRIPT.end())
{
    // The credits' colours and static decide no game.
    random.source = Random::scenery();
}

StateCredits::~StateCredits()
{
    cleanUp();
}

void StateCredits::cleanUp()
{
    for (AnimatedSprite& avatar : avatars)
        avatar.image.clear();
    music.freeAll();
    emitters.clear();
}

void StateCredits::init()
{
    // Half the screen width less ten pixels; with a 320-pixel screen this is 150. A printed line
    // wider than this reaches the right half, so render must then clear the whole screen.
    halfWidth = static_cast<int>(GFX::getXResolution() * 0.5 - 10.0);
    entryTimer.start();
    // init restarts the script from the first line and times the first advance from here.
    line = 0;

    // Without the font the lines are not printed; everything else runs.
    text.loadFont(FONT_FILE, 19);
    textX = TEXT_START_X;
    textY = TEXT_START_Y;
    text.setPosition(textX, textY);
    text.setRelativity(false);
    text.setColour(Colour(WHITE));
    // Colour channels are drawn from 0 to 255.
    random.setLimits(0, 255);

    music.loadMusic(MUSIC_FILE);
    music.setLooping(true);
    music.play();

    loadPictures();
    startFountains();
}

void StateCredits::loadPictures()
{
    for (std::size_t slot = 0; slot < avatars.size(); ++slot)
    {
        AnimatedSprite& avatar = avatars[slot];
        const Picture& picture = PICTURES[slot];
        // An animated picture is loaded as a horizontal strip of frames. A still is loaded as a
        // single frame, after any frames the sprite already holds are cleared.
        if (picture.frames > 1)
        {
            avatar.setFrameRate(TIMER_15FPS);
            avatar.loadFrames(picture.file, picture.frames, 1);
        }
        else
        {
            avatar.image.clear();
            avatar.loadFrame(picture.file);
        }
        // Every picture starts at the same place; moveAvatars then moves the drifting ones
        // together.
        avatar.setPosition(AVATAR_X, AVATAR_Y);
    }
}

void StateCredits::startFountains()
{
    const int w = GFX::getXResolution();
    const int h = GFX::getYResolution();
    // There is one emitter per FOUNTAINS entry, index for index; placeFountainsAtLine addresses
    // them by these indices.
    emitters.resize(std::size(FOUNTAINS));
    for (std::size_t i = 0; i < emitters.size(); ++i)
    {
        Emitter& emitter = emitters[i];
        const Fountain& fountain = FOUNTAINS[i];
        emitter.setMax(fountain.max);
        emitter.setLifeTime(fountain.lifeTime);
        emitter.setPosition(fountain.position);
        emitter.setMaxVelocity(Vector2df(fountain.speed, fountain.speed));
        emitter.setColour(fountain.colour);
        if (fountain.fading)
        {
            emitter.setFadeMode(1);
            emitter.setFadeAmount(-1.0f);
        }
        emitter.setDeviation(fountain.deviation);
        // A slight downward pull, with particles kept within the whole screen.
        emitter.setGravity(Vector2df(0.0f, 0.001f));
        emitter.setBoundaries(0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    }
}

// Returns the first slot in PICTURES with a name that appears inside the line, or NO_PICTURE for
// an out-of-range index or a line naming nobody. Unused name entries are null and are skipped. For
// example, "NumPy / vorbis-tools" does not contain "libvorbis" but matches "NumPy" in slot 9, and
// "By the Quintavel Team" matches slot 1.
int StateCredits::pictureForLine(const int& index) const
{
    if (index < 0 || index >= static_cast<int>(script.size()))
        return NO_PICTURE;
    const std::string& shown = script[static_cast<std::size_t>(index)];
    for (std::size_t slot = 0; slot < PICTURES.size(); ++slot)
        for (const char* name : PICTURES[slot].names)
            if (name != nullptr && shown.find(name) != std::string::npos)
                return static_cast<int>(slot);
    return NO_PICTURE;
}

std::string StateCredits::displayedLine(const int& index) const
{
    if (index < 0 || index >= static_cast<int>(script.size()))
        return std::string();
    const std::string& scripted = script[static_cast<std::size_t>(index)];
    // Out-of-range indices print nothing. Any line containing the version mark is replaced whole
    // by "V" followed by the engine's version.
    if (scripted.find(VERSION_MARK) != std::string::npos)
        return std::string("V") + Tarnik::VERSION;
    return scripted;
}

void StateCredits::handleInput()
{
    input->update();
    // START leaves for the title at once, on any line. Resetting the keys keeps the same press
    // from being read again.
    if (input->isStart())
    {
        nextState = STATE_TITLE;
        changeRequested = true;
        input->resetKeys();
    }
}

void StateCredits::updateUnthrottled()
{
    // Only pictures with more than one frame advance here, on every call, whatever the time.
    for (AnimatedSprite& avatar : avatars)
        if (avatar.image.size() > 1)
            avatar.update();
    // A line stays for LINE_MS of scaled time, 3205 ms, before the next one appears.
    if (entryTimer.getScaledTicks() < LINE_MS)
        return;
    nextLine();
}

Colour StateCredits::randomColour()
{
    const int red = random.nextInt();
    const int green = random.nextInt();
    const int blue = random.nextInt();
    return Colour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                  static_cast<unsigned char>(blue), 255);
}

void StateCredits::nextLine()
{
    // Each advance flips the text's direction, restarts the line timer, forces a full clear, and
    // picks a new frame and text colour.
    textRising = !textRising;
    entryTimer.start();
    clearWholeScreen = true;

    // drawStatic leaves the limits at 3..4, so they must be widened again before colour channels
    // are drawn.
    random.setLimits(0, 255);
    do
        frameColour = randomColour();
    // A colour is redrawn until some channel exceeds 20. For example, (10, 15, 20) is rejected and
    // (10, 15, 21) is kept.
    while (frameColour.red <= DARKEST_CHANNEL && frameColour.green <= DARKEST_CHANNEL &&
           frameColour.blue <= DARKEST_CHANNEL);
    text.setColour(frameColour);

    // Below the last line the script advances. Called again on the last line, it requests the
    // title instead, so the screen leaves one LINE_MS after the last line appears: 53 × 3205 ms,
    // about 170 s, plus 3.2 s.
    if (line < LAST_LINE)
        ++line;
    else
    {
        nextState = STATE_TITLE;
        changeRequested = true;
    }
    // Reaching the last line, and every advance while on it, fades the music over one line's time
    // and hides the fountains. The fountains are not moved for this empty line.
    if (line == LAST_LINE)
    {
        music.fade(LINE_MS);
        emittersVisible = false;
        return;
    }
    placeFountainsAtLine();
}

// Around the line just printed: at its start, past its end, and over its
// middle.
void StateCredits::placeFountainsAtLine()
{
    // w is the width of the text's most recent print. With textX 10 and w 100, the fountains stand
    // at x 10, 120 and 70, all at the text's y.
    const int w = text.getLastExtent().x;
    const float y = static_cast<float>(textY);
    emitters[0].setPosition(Vector2df(static_cast<float>(textX), y));
    emitters[1].setPosition(Vector2df(static_cast<float>(w + 2 * textX), y));
    emitters[2].setPosition(Vector2df(static_cast<float>(textX + static_cast<int>(w * 0.5f + textX)), y));
    // The two fountain colours keep every channel at least 20; the third fountain keeps its own
    // colour.
    random.setLimits(20, 255);
    emitters[0].setColour(randomColour());
    emitters[1].setColour(randomColour());
}

void StateCredits::update()
{
    moveText();
    moveAvatars();
    burstFountains();
}

// The line drifts by two pixels a frame and wraps at the screen's edges.
void StateCredits::moveText()
{
    // nextLine chose the direction, and it holds for the whole line.
    textY += textRising ? -TEXT_STEP : TEXT_STEP;
    const int h = text.getLastExtent().y;
    const int screenHeight = GFX::getYResolution();
    // Past the bottom, the line jumps to y 1; above the top, it jumps so that its bottom meets the
    // screen's bottom edge. The height used is that of the last print.
    if (textY + h > screenHeight)
        textY = 1;
    else if (textY < 0)
        textY = screenHeight - h;
    text.setPosition(textX, textY);
}

// The frame colour shifts a step a frame for each still picture, one way
// while the pictures rise and the other way while they sink; the pictures
// move one pixel a frame between the top and the bottom of the static.
void StateCredits::moveAvatars()
{
    // Counted once: sixteen of the eighteen pictures are stills. So each frame adds 16, 32 and 48
    // to red, green and blue while rising, and takes away 32, 48 and 64 while sinking, wrapping
    // past 255 or 0 through the unsigned char casts.
    static const auto stills = std::count_if(PICTURES.begin(), PICTURES.end(),
                                             [](const Picture& picture) { return picture.frames == 1; });
    for (auto step = stills; step > 0; --step)
    {
        if (avatarsRising)
        {
            frameColour.red = static_cast<unsigned char>(frameColour.red + 1);
            frameColour.green = static_cast<unsigned char>(frameColour.green + 2);
            frameColour.blue = static_cast<unsigned char>(frameColour.blue + 3);
        }
        else
        {
            frameColour.red = static_cast<unsigned char>(frameColour.red - 2);
            frameColour.green = static_cast<unsigned char>(frameColour.green - 3);
            frameColour.blue = static_cast<unsigned char>(frameColour.blue - 4);
        }
    }
    // All drifting pictures share one y, one pixel up or down from slot 0's position. The picture
    // with drifts false keeps its start place.
    const float y = avatars[0].position.y + (avatarsRising ? -1.0f : 1.0f);
    for (std::size_t slot = 0; slot < avatars.size(); ++slot)
        if (PICTURES[slot].drifts)
            avatars[slot].setPosition(avatars[slot].position.x, y);
    // The pictures bounce: once y drops below 7 they start sinking, and once slot 0's bottom edge
    // passes 233 they start rising.
    if (y < AVATAR_TOP)
        avatarsRising = false;
    else if (y + static_cast<float>(avatars[0].image.getHeight()) > AVATAR_BOTTOM)
        avatarsRising = true;
}

// Each fountain follows the line; when it has released a particle, its
// whole pool bursts from it again.
void StateCredits::burstFountains()
{
    // Each emitter's x stays where placeFountainsAtLine put it; only y follows the text every
    // frame.
    for (std::size_t i = emitters.size(); i-- > 0;)
    {
        Emitter& emitter = emitters[i];
        emitter.position.y = static_cast<float>(textY);
        // After a release, every particle still held in the pool is spawned again. Clearing the
        // flag makes this happen once per release.
        if (emitter.released)
        {
            for (const auto& particle : emitter.particles)
                if (particle)
                    emitter.spawn(*particle);
            emitter.released = false;
        }
        emitter.update();
    }
}

void StateCredits::render(SDL_Surface* surface)
{
    if (!surface)
        return;
    // On the last line the whole screen is cleared every frame, so the growing static covers
    // everything.
    if (line == LAST_LINE)
        clearWholeScreen = true;
    // The whole screen is cleared for a new line or for a line wider than halfWidth. Otherwise
    // only the left half is cleared, and the right half is covered by the static and border drawn
    // below.
    if (halfWidth < text.getLastExtent().x || clearWholeScreen)
    {
        fill(surface, GFX::getXResolution(), GFX::getYResolution());
        clearWholeScreen = false;
    }
    else
        fill(surface, GFX::getXResolution() / 2, GFX::getYResolution());

    // Hidden from the last line on.
    if (emittersVisible)
        for (std::size_t i = emitters.size(); i-- > 0;)
            emitters[i].render(surface);
    drawPicture(surface);
    drawStatic(surface);
    text.print(surface, displayedLine(line));
}

void StateCredits::drawPicture(SDL_Surface* surface)
{
    // Lines naming nobody, such as headings and empty lines, draw no picture.
    const int slot = pictureForLine(line);
    if (slot != NO_PICTURE)
        avatars[static_cast<std::size_t>(slot)].render(surface);
}

void StateCredits::drawStatic(SDL_Surface* surface)
{
    if (line == LAST_LINE)
    {
        // The closing static grows by 4 pixels on each side horizontally and 2 vertically per
        // frame until it stops. x1 goes 158, 154, … 6, 2 over 39 frames, ending at 2..318; y1
        // reaches 2 in 58 frames, ending at 2..238.
        if (closingStatic.x1 > CLOSING_STATIC_LEFT)
        {
            closingStatic.x1 -= 4;
            closingStatic.x2 += 4;
        }
        if (closingStatic.y1 > CLOSING_STATIC_TOP)
        {
            closingStatic.y1 -= 2;
            closingStatic.y2 += 2;
        }
        GFX::renderStatic(surface, closingStatic.x1, closingStatic.y1, closingStatic.x2, closingStatic.y2, 4, -1);
        return;
    }
    // Before the last line, the right-hand static takes a random parameter of 3 or 4 each frame.
    // The border uses the colour that moveAvatars keeps shifting.
    random.setLimits(3, 4);
    GFX::renderStatic(surface, 155, 5, 315, 235, random.nextInt(), -1);
    GFX::borderColouring(surface, 0, 0, GFX::getXResolution(), GFX::getYResolution(), BORDER_THICKNESS,
                         frameColour);
}
