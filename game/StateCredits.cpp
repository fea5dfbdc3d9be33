#include "game/StateCredits.h"

#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/StringUtility.h"
#include "game/QuintavelStates.h"

#include <SDL/SDL.h>

#include <fstream>

namespace
{
const char* const SCRIPT_FILE = "credits/script.txt";
// One slot a line (stills 0 to 15, animated A, animated B): the picture's
// path, then the names that call it up, separated by tabs.
const char* const PICTURES_FILE = "credits/pictures.txt";
const char* const FONT_FILE = "font/quintavel.ttf";
const char* const MUSIC_FILE = "music/credits.mod";
const char* const VERSION_MARK = "[VERSION]";

const int LAST_LINE = StateCredits::SCRIPT_LINES - 1;
const int STILLS = 16;
// The order in which the slots are matched against a line.
const int SEARCH_ORDER[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, StateCredits::ANIMATED_A, 13, 14, 15,
                            StateCredits::ANIMATED_B};

const float AVATAR_X = 160.0f;
const float AVATAR_Y = 45.0f;
// The pictures turn at these heights.
const int AVATAR_TOP = 7;
const int AVATAR_BOTTOM = 233;
const int TEXT_STEP = 2;
const int TEXT_START_X = 10;
const int TEXT_START_Y = 110;
// A frame colour has at least one channel above this, so it is never
// near black.
const int DARKEST_CHANNEL = 20;
const int BORDER_THICKNESS = 5;
// The closing static grows from the centre until it reaches these.
const int CLOSING_STATIC_LEFT = 4;
const int CLOSING_STATIC_TOP = 2;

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

const Fountain FOUNTAINS[] = {
    {10, 400, Vector2df(160.0f, 120.0f), 1.5f, Colour(ORANGE), false, 0.2f},
    {10, 400, Vector2df(160.0f, 120.0f), 1.5f, Colour(ORANGE), false, 0.2f},
    {40, 500, Vector2df(140.0f, 90.0f), 1.2f, Colour(BLUE), true, 0.1f},
};

void fill(SDL_Surface* surface, const int& w, const int& h)
{
    SDL_Rect area = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(surface, &area, 0);
}
} // namespace

StateCredits::StateCredits()
    : avatarsRising(false), textRising(true), closingStatic{158, 118, 162, 122}, entryTimer(TIMER_MILLISECONDS),
      line(0), textX(TEXT_START_X), textY(TEXT_START_Y), frameColour(WHITE), clearWholeScreen(true),
      emittersVisible(true), halfWidth(0)
{
}

StateCredits::~StateCredits()
{
    cleanUp();
}

void StateCredits::cleanUp()
{
    for (Sprite& still : stillAvatars)
        still.image.clear();
    animatedAvatarA.image.clear();
    music.freeAll();
    emitters.clear();
}

void StateCredits::init()
{
    halfWidth = static_cast<int>(GFX::getXResolution() * 0.5 - 10.0);
    entryTimer.start();
    line = 0;

    // Without the font the lines are not printed; everything else runs.
    text.loadFont(FONT_FILE, 19);
    textX = TEXT_START_X;
    textY = TEXT_START_Y;
    text.setPosition(textX, textY);
    text.setRelativity(false);
    text.setColour(Colour(WHITE));
    random.setLimits(0, 255);

    music.loadMusic(MUSIC_FILE);
    music.setLooping(true);
    music.play();

    loadScript();
    loadPictures();
    startFountains();
}

// Missing lines are empty, so the credits keep their length.
void StateCredits::loadScript()
{
    script.assign(SCRIPT_LINES, std::string());
    std::ifstream file(SCRIPT_FILE, std::ios::binary);
    std::string read;
    for (int index = 0; index < SCRIPT_LINES && std::getline(file, read); ++index)
        script[static_cast<std::size_t>(index)] = StringUtility::stripLineEndings(read);
}

void StateCredits::loadPictures()
{
    animatedAvatarA.setFrameRate(TIMER_15FPS);
    animatedAvatarB.setFrameRate(TIMER_15FPS);
    std::ifstream file(PICTURES_FILE, std::ios::binary);
    std::string read;
    for (std::size_t slot = 0; slot < pictureNames.size() && std::getline(file, read); ++slot)
    {
        std::vector<std::string> fields;
        StringUtility::tokenise(StringUtility::stripLineEndings(read), fields, "\t");
        if (fields.empty())
            continue;
        pictureNames[slot].assign(fields.begin() + 1, fields.end());
        if (slot < STILLS)
            stillAvatars[slot].loadSprite(fields[0]);
        else if (static_cast<int>(slot) == ANIMATED_A)
            animatedAvatarA.loadFrames(fields[0], 5, 1);
        else
            animatedAvatarB.loadFrames(fields[0], 4, 1);
    }
    for (Sprite& still : stillAvatars)
        still.setPosition(AVATAR_X, AVATAR_Y);
    animatedAvatarA.setPosition(AVATAR_X, AVATAR_Y);
    animatedAvatarB.setPosition(AVATAR_X, AVATAR_Y);
}

void StateCredits::startFountains()
{
    const int w = GFX::getXResolution();
    const int h = GFX::getYResolution();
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
        emitter.setGravity(Vector2df(0.0f, 0.001f));
        emitter.setBoundaries(0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    }
}

int StateCredits::pictureForLine(const int& index) const
{
    if (index < 0 || index >= static_cast<int>(script.size()))
        return NO_PICTURE;
    const std::string& shown = script[static_cast<std::size_t>(index)];
    for (const int slot : SEARCH_ORDER)
        for (const std::string& name : pictureNames[static_cast<std::size_t>(slot)])
            if (!name.empty() && shown.find(name) != std::string::npos)
                return slot;
    return NO_PICTURE;
}

std::string StateCredits::displayedLine(const int& index) const
{
    if (index < 0 || index >= static_cast<int>(script.size()))
        return std::string();
    const std::string& scripted = script[static_cast<std::size_t>(index)];
    if (scripted.find(VERSION_MARK) != std::string::npos)
        return std::string("V") + Tarnik::VERSION;
    return scripted;
}

void StateCredits::handleInput()
{
    input->update();
    if (input->isStart())
    {
        nextState = STATE_TITLE;
        changeRequested = true;
        input->resetKeys();
    }
}

void StateCredits::updateUnthrottled()
{
    animatedAvatarA.update();
    animatedAvatarB.update();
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
    textRising = !textRising;
    entryTimer.start();
    clearWholeScreen = true;

    random.setLimits(0, 255);
    do
        frameColour = randomColour();
    while (frameColour.red <= DARKEST_CHANNEL && frameColour.green <= DARKEST_CHANNEL &&
           frameColour.blue <= DARKEST_CHANNEL);
    text.setColour(frameColour);

    if (line < LAST_LINE)
        ++line;
    else
    {
        nextState = STATE_TITLE;
        changeRequested = true;
    }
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
    const int w = text.getLastExtent().x;
    const float y = static_cast<float>(textY);
    emitters[0].setPosition(Vector2df(static_cast<float>(textX), y));
    emitters[1].setPosition(Vector2df(static_cast<float>(w + 2 * textX), y));
    emitters[2].setPosition(Vector2df(static_cast<float>(textX + static_cast<int>(w * 0.5f + textX)), y));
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
    textY += textRising ? -TEXT_STEP : TEXT_STEP;
    const int h = text.getLastExtent().y;
    const int screenHeight = GFX::getYResolution();
    if (textY + h > screenHeight)
        textY = 1;
    else if (textY < 0)
        textY = screenHeight - h;
    text.setPosition(textX, textY);
}

// The frame colour shifts sixteen steps a frame one way while the pictures
// rise and the other way while they sink; the pictures move one pixel a
// frame between the top and the bottom of the static.
void StateCredits::moveAvatars()
{
    for (int step = 0; step < STILLS; ++step)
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
    const float y = stillAvatars[0].position.y + (avatarsRising ? -1.0f : 1.0f);
    for (Sprite& still : stillAvatars)
        still.setPosition(still.position.x, y);
    animatedAvatarA.setPosition(animatedAvatarA.position.x, y);
    if (y < AVATAR_TOP)
        avatarsRising = false;
    else if (y + static_cast<float>(stillAvatars[0].image.getHeight()) > AVATAR_BOTTOM)
        avatarsRising = true;
}

// Each fountain follows the line; when it has released a particle, its
// whole pool bursts from it again.
void StateCredits::burstFountains()
{
    for (std::size_t i = emitters.size(); i-- > 0;)
    {
        Emitter& emitter = emitters[i];
        emitter.position.y = static_cast<float>(textY);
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
    if (line == LAST_LINE)
        clearWholeScreen = true;
    if (halfWidth < text.getLastExtent().x || clearWholeScreen)
    {
        fill(surface, GFX::getXResolution(), GFX::getYResolution());
        clearWholeScreen = false;
    }
    else
        fill(surface, GFX::getXResolution() / 2, GFX::getYResolution());

    if (emittersVisible)
        for (std::size_t i = emitters.size(); i-- > 0;)
            emitters[i].render(surface);
    drawPicture(surface);
    drawStatic(surface);
    text.print(surface, displayedLine(line));
}

void StateCredits::drawPicture(SDL_Surface* surface)
{
    const int slot = pictureForLine(line);
    if (slot == ANIMATED_A)
        animatedAvatarA.render(surface);
    else if (slot == ANIMATED_B)
        animatedAvatarB.render(surface);
    else if (slot != NO_PICTURE)
        stillAvatars[static_cast<std::size_t>(slot)].render(surface);
}

void StateCredits::drawStatic(SDL_Surface* surface)
{
    if (line == LAST_LINE)
    {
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
    random.setLimits(3, 4);
    GFX::renderStatic(surface, 155, 5, 315, 235, random.nextInt(), -1);
    GFX::borderColouring(surface, 0, 0, GFX::getXResolution(), GFX::getYResolution(), BORDER_THICKNESS,
                         frameColour);
}
