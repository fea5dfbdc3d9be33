#include "game/TitlePanel.h"

#include "engine/graphics/Colour.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Text.h"
#include "engine/ui/AnimationStringMenuItem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/StringMenuItem.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <climits>

const TitlePanel::Area TitlePanel::PICTURE_PANEL = {80, 74, 246, 168};
const TitlePanel::Area TitlePanel::ROOM = {68, 70, 247, 209};

namespace
{
using Area = TitlePanel::Area;

// The pictures' colours: the rim, the line under the top, and the colour
// the water is mixed with, 65 parts to its 35.
const Colour RIM(44, 62, 84);
const Colour TOP_LINE(26, 38, 54);
const double WATER_SHARE = 0.35;
const double SHADE_SHARE = 0.65;
const Colour SHADE(2, 6, 12);

unsigned char darkened(const unsigned char& water, const unsigned char& shade)
{
    return static_cast<unsigned char>(water * WATER_SHARE + shade * SHADE_SHARE);
}

Colour darkened(const Colour& water)
{
    return Colour(darkened(water.red, SHADE.red), darkened(water.green, SHADE.green),
                  darkened(water.blue, SHADE.blue));
}

// The panel's shape: its rectangle without three pixels at each corner
// (the corner and its two neighbours along the sides).
bool inShape(const Area& area, const int& x, const int& y)
{
    if (x < area.x0 || y < area.y0 || x >= area.x1 || y >= area.y1)
        return false;
    const int fromSide = std::min(x - area.x0, area.x1 - 1 - x);
    const int fromEnd = std::min(y - area.y0, area.y1 - 1 - y);
    return fromSide + fromEnd > 1;
}

// A pixel of the shape beside one outside it.
bool onRim(const Area& area, const int& x, const int& y)
{
    return inShape(area, x, y) && (!inShape(area, x - 1, y) || !inShape(area, x + 1, y) ||
                                   !inShape(area, x, y - 1) || !inShape(area, x, y + 1));
}

bool onTopLine(const Area& area, const int& x, const int& y)
{
    return y == area.y0 + 1 && x >= area.x0 + 2 && x <= area.x1 - 3;
}

bool plainInside(const Area& area, const int& x, const int& y)
{
    return inShape(area, x, y) && !onRim(area, x, y) && !onTopLine(area, x, y);
}

// The colour of the grown panel at (x, y) over a picture that has the
// pictures' own panel: the pictures' inside where they have it, their
// darkened water where they have none, and inside where their rim was
// the colour of their inside nearest to it.
Colour panelColour(const Area& panel, SDL_Surface* picture, const int& x, const int& y)
{
    const Area& own = TitlePanel::PICTURE_PANEL;
    if (!inShape(panel, x, y))
        return GFX::getPixel(picture, x, y);
    if (onRim(panel, x, y))
        return RIM;
    if (onTopLine(panel, x, y))
        return TOP_LINE;
    if (!inShape(own, x, y))
        return darkened(GFX::getPixel(picture, x, y));
    if (plainInside(own, x, y))
        return GFX::getPixel(picture, x, y);
    return GFX::getPixel(picture, std::clamp(x, own.x0 + 2, own.x1 - 3), std::clamp(y, own.y0 + 2, own.y1 - 3));
}

Area widened(const Area& lines)
{
    // The rim, and under the top the lighter line as well.
    const int margin = TitlePanel::MARGIN + 1;
    return {lines.x0 - margin, lines.y0 - margin - 1, lines.x1 + margin, lines.y1 + margin};
}

Area joined(const Area& a, const Area& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Area within(const Area& area, const Area& room)
{
    return {std::max(area.x0, room.x0), std::max(area.y0, room.y0), std::min(area.x1, room.x1),
            std::min(area.y1, room.y1)};
}

// The extent of one entry as the menu draws it.
Area entryArea(MenuItem& item)
{
    const int x = static_cast<int>(item.position.x);
    const int y = static_cast<int>(item.position.y);
    Vector2di size = item.getDimensions();
    if (auto* line = dynamic_cast<StringMenuItem*>(&item))
    {
        // Selected, a line is framed by its indicators: "- text -".
        const std::string framed =
            std::string(1, line->indicator) + " " + line->text + " " + std::string(1, line->closingIndicator);
        if (line->font && !line->text.empty())
            size = StringMenuItem::measure(line->font, framed);
    }
    return {x, y, x + size.x, y + size.y};
}
} // namespace

TitlePanel::TitlePanel() : panel(PICTURE_PANEL) {}

TitlePanel::~TitlePanel()
{
    forgetDrawings();
}

TitlePanel::Area TitlePanel::linesOf(Menu& menu)
{
    Area lines = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto& item : menu.items)
    {
        const Area entry = entryArea(*item);
        if (entry.x1 > entry.x0 && entry.y1 > entry.y0)
            lines = joined(lines, entry);
    }
    return lines;
}

void TitlePanel::fit(Menu& menu)
{
    const Area lines = linesOf(menu);
    if (lines.x1 <= lines.x0)
        fitAround(PICTURE_PANEL);
    else
        fitAround(widened(lines));
}

void TitlePanel::fitAround(const Area& lines)
{
    const Area grown = within(joined(PICTURE_PANEL, lines), ROOM);
    if (grown == panel)
        return;
    panel = grown;
    forgetDrawings();
}

void TitlePanel::forgetDrawings()
{
    for (SDL_Surface* drawing : drawings)
        SDL_FreeSurface(drawing);
    drawings.clear();
}

void TitlePanel::render(SDL_Surface* target, Image& pictures, const int& frame)
{
    if (panel == PICTURE_PANEL || !target || frame < 0 || static_cast<unsigned>(frame) >= pictures.surfaces.size())
        return;
    if (drawings.size() < pictures.surfaces.size())
        drawings.resize(pictures.surfaces.size(), nullptr);
    SDL_Surface*& drawing = drawings[static_cast<std::size_t>(frame)];
    if (!drawing)
        drawing = drawnOver(pictures.surfaces[static_cast<std::size_t>(frame)].first, target);
    if (!drawing)
        return;
    SDL_Rect at = {static_cast<Sint16>(panel.x0), static_cast<Sint16>(panel.y0), 0, 0};
    SDL_BlitSurface(drawing, nullptr, target, &at);
}

// The grown panel's rectangle over the picture, in the target's format.
SDL_Surface* TitlePanel::drawnOver(SDL_Surface* picture, SDL_Surface* target) const
{
    if (!picture || picture->w < panel.x1 || picture->h < panel.y1)
        return nullptr;
    const SDL_PixelFormat* format = target->format;
    SDL_Surface* drawing =
        SDL_CreateRGBSurface(SDL_SWSURFACE, panel.x1 - panel.x0, panel.y1 - panel.y0, format->BitsPerPixel,
                             format->Rmask, format->Gmask, format->Bmask, 0);
    if (!drawing)
        return nullptr;
    GFX::lockSurface(picture);
    for (int y = panel.y0; y < panel.y1; ++y)
        for (int x = panel.x0; x < panel.x1; ++x)
            GFX::setPixel(drawing, x - panel.x0, y - panel.y0, panelColour(panel, picture, x, y));
    GFX::unlockSurface(picture);
    return drawing;
}
