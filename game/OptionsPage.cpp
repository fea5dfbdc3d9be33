#include "game/OptionsPage.h"

#include "engine/audio/Sound.h"
#include "engine/core/ErrorHandler.h"
#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "game/PlayerSettings.h"

#include <algorithm>

namespace
{
// Values stand in one column, two places after the longest name.
const std::size_t VALUE_COLUMN = 13;
// The longest line, the scaling's, fits the room the panel may grow to
// only when the page starts further left than the other text pages, as
// the Controls page does.
const float PAGE_X = 80.0f;

std::string withValue(std::string name, const std::string& value)
{
    name.resize(VALUE_COLUMN, ' ');
    return name + value;
}
} // namespace

OptionsPage::OptionsPage(PlayerSettings& playerSettings, const std::string& settingsPath)
    : switchScreen(GFX::toggleFullscreen), screenIsFull(GFX::getFullscreen), changed(false),
      settings(playerSettings), path(settingsPath), fullShown(false)
{
}

std::string OptionsPage::lineOf(const Entry& entry) const
{
    switch (entry)
    {
    case HEADING: return "Options";
    case MUSIC: return withValue("Music", std::to_string(settings.music));
    case SOUNDS: return withValue("Sounds", std::to_string(settings.sounds));
    case FULL_SCREEN: return withValue("Full screen", screenIsFull() ? "On" : "Off");
    case SCALING: return withValue("Scaling", settings.wholePixels ? "Whole pixels" : "Fill");
    case CONTROLS: return "Controls";
    case BACK: return "Back";
    }
    return std::string();
}

void OptionsPage::show(Menu& menu, const Entry& selected)
{
    const float y = static_cast<float>(GFX::getYResolution()) * TitleMenu::Y_SHARE;
    TitleMenu::startPage(menu, PAGE_X, static_cast<float>(static_cast<int>(y)), TitleMenu::FONT_SIZE);
    for (const Entry entry : {HEADING, MUSIC, SOUNDS, FULL_SCREEN, SCALING, CONTROLS, BACK})
        TitleMenu::addTextEntry(menu, lineOf(entry), entry != HEADING);
    fullShown = screenIsFull();
    menu.setSelection(selected);
}

OptionsPage::Outcome OptionsPage::handleInput(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    // As on the title's other pages, one control acts in a frame, and
    // acting releases them all.
    Outcome outcome = STAY;
    const int selected = menu.getSelection();
    const int step = pad.isLeft() ? -1 : pad.isRight() ? 1 : 0;
    if (pad.isUp() || pad.isDown())
    {
        pad.isUp() ? menu.menuUp() : menu.menuDown();
        TitleMenu::play(sounds.move);
    }
    else if (step != 0 && (selected == MUSIC || selected == SOUNDS))
    {
        changeLevel(selected == MUSIC ? settings.music : settings.sounds, step, menu);
        // Heard at the new level, the sounds' own.
        TitleMenu::play(sounds.move);
    }
    else if (step != 0 && selected == FULL_SCREEN)
    {
        switchFullScreen(menu);
        TitleMenu::play(sounds.confirm);
    }
    else if (step != 0 && selected == SCALING)
    {
        switchScaling(menu);
        TitleMenu::play(sounds.confirm);
    }
    else if (step != 0)
    {
        // Nothing to change on this entry; the press is used up all the same.
    }
    else if (pad.isB())
    {
        TitleMenu::play(sounds.confirm);
        if (selected == FULL_SCREEN)
            switchFullScreen(menu);
        else if (selected == SCALING)
            switchScaling(menu);
        else if (selected == CONTROLS)
            outcome = OPEN_CONTROLS;
        else if (selected == BACK)
            outcome = LEAVE;
    }
    else
    {
        const TitleMenu::PageKey key = TitleMenu::pageKey(pad, sounds);
        if (key == TitleMenu::NO_PAGE_KEY)
            return STAY;
        outcome = key == TitleMenu::PAGE_KEY_START ? START_GAME : LEAVE;
    }
    pad.resetKeys();
    return outcome;
}

void OptionsPage::changeLevel(int& level, const int& step, Menu& menu)
{
    const int changedLevel = std::clamp(level + step, PlayerSettings::SILENT, PlayerSettings::LOUDEST);
    if (changedLevel == level)
        return;
    level = changedLevel;
    changed = true;
    settings.applyVolumes();
    refresh(menu, menu.getSelection() == MUSIC ? MUSIC : SOUNDS);
}

// A screen that cannot switch (no window manager) stays as it is, and so
// does the setting. A switch is kept at once, as F11's is.
void OptionsPage::switchFullScreen(Menu& menu)
{
    if (switchScreen() != TARNIK_OK)
        return;
    settings.keepFullscreen(screenIsFull(), path);
    refresh(menu, FULL_SCREEN);
}

// Two choices: either way of LEFT and RIGHT gives the other.
void OptionsPage::switchScaling(Menu& menu)
{
    settings.wholePixels = !settings.wholePixels;
    GFX::setWholePixels(settings.wholePixels);
    changed = true;
    refresh(menu, SCALING);
}

void OptionsPage::update(Menu& menu)
{
    if (screenIsFull() != fullShown)
        refresh(menu, FULL_SCREEN);
}

void OptionsPage::refresh(Menu& menu, const Entry& entry)
{
    menu.setMenuItemText(entry, lineOf(entry));
    if (entry == FULL_SCREEN)
        fullShown = screenIsFull();
}

void OptionsPage::save()
{
    if (!changed)
        return;
    settings.save(path);
    changed = false;
}
