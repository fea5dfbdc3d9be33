#pragma once

#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/core/BaseState.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/util/RandomClass.h"
#include "game/ControlsPage.h"
#include "game/OptionsPage.h"
#include "game/ReplaysPage.h"
#include "game/TitlePanel.h"

#include <string>

class PlayerSettings;

// The title screen and the hub the other screens return to: a shimmering
// title picture between two sweeping side panels, and a menu of pages
// (main, "Extras", creature type, and from Extras the Replays page, the
// Options page and its Controls page, which have classes of their own). It
// hands the chosen creature type in value 0 and the demo flag in value 1
// to the play state, or a replay to watch in value 0.
class StateTitle : public BaseState
{
public:
    // The settings are the game's; the Options page changes them.
    explicit StateTitle(PlayerSettings& settings);
    // Keeps what the Options or Controls page changed, if one is open.
    ~StateTitle() override;
    // Keeps what the Options or Controls page changed and has not kept yet.
    void onDisplayLost() override;

    using BaseState::render;
    void render() override;
    void update() override;
    void handleInput() override;
    void init() override;

    // Each rebuilds the menu as one page.
    void showMainMenu();
    void showExtrasMenu();
    void showCreatureMenu();
    void showReplaysPage(const int& slot);
    void showOptionsPage(const OptionsPage::Entry& selected);
    void showControlsPage(const int& selected);
    // Act on lastSelection for the page shown.
    void mainMenuChoice();
    void extrasMenuChoice();
    void creatureMenuChoice();

    Sprite overlayLeft;
    Sprite overlayRight;
    bool overlaysMoving;
    // Pixels both panels move per update: +1 or -1.
    int overlayStep;
    Animation titleAnimation;
    bool titlePlaying;
    // Seconds since the title animation last started.
    Timer shimmerTimer;
    // Seconds since the panels last started a sweep.
    Timer sweepTimer;
    RandomClass waitRandom;
    int shimmerWait;
    int sweepWait;
    Music music;
    Sound confirmSound;
    Sound backSound;
    Sound moveSound;
    Menu menu;
    bool creatureMenuShown;
    bool extrasMenuShown;
    bool replaysShown;
    bool optionsShown;
    bool controlsShown;
    ReplaysPage replays;
    // Set before init to open on the Replays page, the replay of this slot
    // selected (after one was watched from there); -1 for the main page.
    int replaysPageSlot;
    OptionsPage options;
    ControlsPage controls;
    // Grown behind the pages that need more room than the picture's.
    TitlePanel panel;
    // The index chosen in this input pass; -1 when none.
    int lastSelection;
    Sprite logo;

private:
    // The pieces of the picture that move, as one render drew them.
    struct Look
    {
        int titleFrame = -1;
        Vector2di titleAt;
        bool menuStill = false;
        std::string menuLines;
        int menuSelection = -1;
        Vector2df logoAt;
        Vector2df leftPanelAt;
        Vector2df rightPanelAt;
    };
    Look currentLook() const;
    // The title picture, the menu and the logo look the same in both.
    static bool sameBackdrop(const Look& a, const Look& b);
    static bool describeTextLines(const Menu& menu, std::string& lines);
    bool titleCoversScreen() const;
    void drawWhole();
    bool redrawPanels(const Look& look);
    bool composeBackdrop(const Look& look);
    void restoreUnder(const Sprite& panel, const Vector2df& was, const Vector2df& now);

    void loadTitleAnimation();
    void loadPanels();
    void loadLogo();
    void loadSounds();
    TitleMenu::Sounds sounds();
    void handleReplaysInput();
    void handleOptionsInput();
    void handleControlsInput();
    void leavePages();
    void startGame(const int& type, const int& demo);
    void sweepPanels();
    void shimmerTitle();

    // What the screen shows since the last render. Over an opaque title
    // picture a render draws only what changed since: nothing while the
    // picture stands still, and the strips the panels cover and leave
    // while they sweep.
    Look shown;
    bool screenShows;
    // The picture under the panels (title, menu and logo) as backdropLook
    // says, from which the strips the panels leave are restored.
    BackBuffer backdrop;
    Look backdropLook;
    bool backdropReady;
};
