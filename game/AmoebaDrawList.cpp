#include "game/AmoebaDrawList.h"

#include "engine/graphics/AnimatedSprite.h"
#include "game/Node.h"
#include "game/Snake.h"

#include <SDL/SDL.h>

#include <cmath>

namespace
{
// The marked area: the screen and a margin round it, where amoebas swim
// before they wrap. Amoebas beyond it are rare and simply drawn.
const int MARK_LEFT = -32;
const int MARK_TOP = -32;
const int MARK_WIDTH = 384;
const int MARK_HEIGHT = 304;
const int MARKED_COLOURS = 3;
const long MARK_BITS = static_cast<long>(MARK_WIDTH) * MARK_HEIGHT * MARKED_COLOURS;
const long BITS_PER_WORD = 64;

bool drawnColour(const unsigned& colour)
{
    return colour == AMOEBA_RED || colour == AMOEBA_GREEN || colour == AMOEBA_BLUE;
}
} // namespace

AmoebaDrawList::AmoebaDrawList()
    : marks(static_cast<size_t>((MARK_BITS + BITS_PER_WORD - 1) / BITS_PER_WORD), 0), drawn(0)
{
}

void AmoebaDrawList::clear()
{
    amoebas.clear();
}

// The pixel as Node::render places the sprite on it.
void AmoebaDrawList::add(const Node& amoeba)
{
    if (!drawnColour(amoeba.colour))
        return;
    const int x = static_cast<int>(std::trunc(amoeba.position.x));
    const int y = static_cast<int>(std::trunc(amoeba.position.y));
    amoebas.push_back({x, y, amoeba.colour, markOf(x, y, amoeba.colour)});
}

void AmoebaDrawList::add(const Snake& creature)
{
    for (auto node = creature.nodes.rbegin(); node != creature.nodes.rend(); ++node)
        add(*node);
}

void AmoebaDrawList::render(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue)
{
    drawn = 0;
    if (!prepareStamps(red, green, blue))
    {
        drawInTurn(red, green, blue);
        return;
    }
    findCovered();
    layTopDown(red.screen);
    unmark();
}

// The sprites' current frames as stamps, when all three can be laid top
// down on the screen they draw on.
bool AmoebaDrawList::prepareStamps(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue)
{
    AnimatedSprite* const sprites[MARKED_COLOURS] = {&red, &blue, &green};
    for (int plane = 0; plane < MARKED_COLOURS; ++plane)
    {
        AnimatedSprite& sprite = *sprites[plane];
        SDL_Rect area;
        SDL_Surface* frame =
            sprite.screen == red.screen
                ? sprite.image.directFrame(static_cast<unsigned>(sprite.currentFrame), sprite.screen, area)
                : nullptr;
        if (!frame || !stamps[static_cast<size_t>(plane)].prepare(frame, area, sprite.screen))
            return false;
    }
    return true;
}

// From the top amoeba down, each painting only what those above left bare.
void AmoebaDrawList::layTopDown(SDL_Surface* screen)
{
    painter.begin(screen);
    for (size_t i = amoebas.size(); i-- > 0;)
    {
        if (covered[i])
            continue;
        const Amoeba& amoeba = amoebas[i];
        painter.lay(stamps[amoeba.colour - AMOEBA_RED], amoeba.x, amoeba.y);
        ++drawn;
    }
    painter.finish();
}

// Every amoeba: a translucent copy over another shows through it.
void AmoebaDrawList::drawInTurn(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue)
{
    for (size_t i = 0; i < amoebas.size(); ++i)
    {
        const Amoeba& amoeba = amoebas[i];
        AnimatedSprite& sprite = amoeba.colour == AMOEBA_RED ? red : amoeba.colour == AMOEBA_GREEN ? green : blue;
        sprite.setPosition(static_cast<float>(amoeba.x), static_cast<float>(amoeba.y));
        sprite.render();
        ++drawn;
    }
}

long AmoebaDrawList::markOf(const int& x, const int& y, const unsigned& colour)
{
    const long column = static_cast<long>(x) - MARK_LEFT;
    const long row = static_cast<long>(y) - MARK_TOP;
    if (column < 0 || column >= MARK_WIDTH || row < 0 || row >= MARK_HEIGHT)
        return -1;
    const long plane = static_cast<long>(colour) - AMOEBA_RED;
    return (plane * MARK_HEIGHT + row) * MARK_WIDTH + column;
}

// From the last drawn to the first: an amoeba whose colour and pixel were
// marked by a later one is covered by it.
void AmoebaDrawList::findCovered()
{
    covered.assign(amoebas.size(), false);
    for (size_t i = amoebas.size(); i-- > 0;)
    {
        const long mark = amoebas[i].mark;
        if (mark < 0)
            continue;
        std::uint64_t& word = marks[static_cast<size_t>(mark / BITS_PER_WORD)];
        const std::uint64_t bit = std::uint64_t(1) << (mark % BITS_PER_WORD);
        if (word & bit)
            covered[i] = true;
        else
            word |= bit;
    }
}

void AmoebaDrawList::unmark()
{
    for (const Amoeba& amoeba : amoebas)
        if (amoeba.mark >= 0)
            marks[static_cast<size_t>(amoeba.mark / BITS_PER_WORD)] = 0;
}
