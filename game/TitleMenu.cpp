/*
 * Lays out the title's menu pages and plays their sounds. startPage empties the menu, places it
 * and keeps or swaps its font; the text entries are then added. spreadLines runs once the entries
 * exist: it places every item down the panel and centres the items across the room. room gives the
 * grown panel's inside, and pageKey turns START and X into page moves.
 */
#include "game/TitleMenu.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Text.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StringMenuItem.h"

#include <algorithm>

namespace TitleMenu
{
const char* const FONT = "font/origami.ttf";

TitlePanel::Area room()
{
    // With MARGIN 3 the margin is 4, so ROOM {68, 70, 247, 209} gives {72, 75, 243, 205}.
    const TitlePanel::Area& grown = TitlePanel::ROOM;
    // Inside the rim, and under the top the lighter line as well.
    const int margin = TitlePanel::MARGIN + 1;
    return {grown.x0 + margin, grown.y0 + margin + 1, grown.x1 - margin, grown.y1 - margin};
}

void startPage(Menu& menu, const float& x, const float& y, const int& fontSize)
{
    menu.clear();
    menu.setPosition(Vector2df(x, y));
    // A new font renders its letters anew: the one in use is kept.
    if (!menu.font || menu.font->fontName != FONT || menu.font->fontSize != fontSize)
        menu.loadFont(FONT, fontSize);
    menu.setTextColour(Colour(WHITE));
}

void startTextPage(Menu& menu, const float& yShare)
{
    // Both start points are cut to whole pixels: on a 320 x 240 screen x is 90.14, giving 90, and
    // Y_SHARE gives 103.92, giving 103.
    const float x = static_cast<float>(GFX::getXResolution()) * X_SHARE;
    const float y = static_cast<float>(GFX::getYResolution()) * yShare;
    startPage(menu, static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)), FONT_SIZE);
}

void addTextEntry(Menu& menu, const std::string& text, const bool& selectable)
{
    menu.addItem(STRING_ITEM);
    menu.setIsSelectable(selectable);
    menu.setMenuItemText(text);
}

void spreadLines(Menu& menu)
{
    if (!menu.font || menu.items.empty())
        return;
    const TitlePanel::Area inside = room();
    const TitlePanel::Area& picture = TitlePanel::PICTURE_PANEL;
    const int margin = TitlePanel::MARGIN + 1;
    const int lineHeight = menu.font->getDimensions("A").y;
    const int count = static_cast<int>(menu.items.size());
    int top = picture.y0 + margin + 1;
    int height = picture.y1 - margin - top;
    // Inside the pictures' panel the lines have 85 rows from y 79; lines that need more take the
    // whole room, 130 rows from y 75.
    if (count * lineHeight > height)
    {
        top = inside.y0;
        height = inside.y1 - inside.y0;
    }
    const int gap = std::clamp((height - count * lineHeight) / (count + 1), 0, lineHeight);
    const int block = count * lineHeight + (count - 1) * gap;
    // Measured with the selection markers so the selected line fits too; other kinds of item are
    // placed but not measured.
    int widest = 0;
    for (const auto& item : menu.items)
        if (const auto* line = dynamic_cast<const StringMenuItem*>(item.get()))
            widest = std::max(widest, StringMenuItem::measure(menu.font.get(), "> " + line->text + " <").x);
    const float x = static_cast<float>(inside.x0 + std::max(0, (inside.x1 - inside.x0 - widest) / 2));
    int y = top + std::max(0, (height - block) / 2);
    for (const auto& item : menu.items)
    {
        item->setPosition(Vector2df(x, static_cast<float>(y)));
        y += lineHeight + gap;
    }
}

void play(Sound* sound)
{
    if (sound)
        sound->play();
}

PageKey pageKey(const SimpleJoy& pad, const Sounds& sounds)
{
    // START is checked first, so with both keys down only START counts.
    if (pad.isStart())
    {
        play(sounds.confirm);
        return PAGE_KEY_START;
    }
    if (pad.isX())
    {
        play(sounds.back);
        return PAGE_KEY_BACK;
    }
    return NO_PAGE_KEY;
}
} // namespace TitleMenu
