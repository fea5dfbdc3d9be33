#pragma once

#include "game/TitlePanel.h"

#include <string>

class Menu;
class SimpleJoy;
class Sound;

// How the title's menu pages are laid out and sound, shared by the title
// and the pages that have a class of their own.
namespace TitleMenu
{
extern const char* const FONT;
// Most pages; a page with many lines uses the small size, whose letters
// are the same but whose lines are closer together.
const int FONT_SIZE = 16;
const int SMALL_FONT_SIZE = 12;
// Where a text page starts, as shares of the screen's width and height.
const float X_SHARE = 0.28169015f;
const float Y_SHARE = 0.433f;

// The room the panel can grow to, inside its rim: where the pages with
// many lines put them.
TitlePanel::Area room();
// The menu emptied and set to start at the point, in the font of the size.
void startPage(Menu& menu, const float& x, const float& y, const int& fontSize);
// startPage at the shares of the screen.
void startTextPage(Menu& menu, const float& yShare);
void addTextEntry(Menu& menu, const std::string& text, const bool& selectable);
// Spreads the menu's lines down the panel the title's pictures have, or
// the whole room when they need more: a line a row, evenly apart but
// never more than a line's height, the block in the middle; the widest,
// as drawn selected, centred across the room.
void spreadLines(Menu& menu);

// The sounds of the title's menu; the title's, not owned.
struct Sounds
{
    Sound* confirm = nullptr;
    Sound* back = nullptr;
    Sound* move = nullptr;
};
// Plays the sound when there is one.
void play(Sound* sound);

// The keys every page of its own answers alike: START opens the creature
// page, X goes back a page. Each plays its sound.
enum PageKey
{
    NO_PAGE_KEY,
    PAGE_KEY_START,
    PAGE_KEY_BACK
};
PageKey pageKey(const SimpleJoy& pad, const Sounds& sounds);
} // namespace TitleMenu
