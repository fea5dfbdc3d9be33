#include "game/TitleMenu.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Text.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace TitleMenu
{
const char* const FONT = "font/origami.ttf";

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

void play(Sound* sound)
{
    if (sound)
        sound->play();
}

PageKey pageKey(const SimpleJoy& pad, const Sounds& sounds)
{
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
