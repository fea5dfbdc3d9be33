#pragma once

#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/core/BaseState.h"
#include "engine/graphics/AnimatedSprite.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Rectangle.h"
#include "engine/graphics/Text.h"
#include "engine/ui/Menu.h"
#include "engine/util/Vector2di.h"
#include "game/AmoebaDrawList.h"
#include "game/ContactStep.h"
#include "game/EndReason.h"
#include "game/InvincibilityManager.h"
#include "game/Node.h"
#include "game/PlayModes.h"
#include "game/Score.h"
#include "game/ScreenPartition.h"
#include "game/Snake.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The game itself: a pond where the player's creature and the computer's
// swim, eat the two pieces of food and each other, split when they grow
// long, mutate when they are many and meet the plague when they are too
// many. Hand-over value 0 names the player's type, value 1 the demo flag;
// a lost normal game hands the score on in value 1 and why it was lost
// (END_REASONS) in value 3. A normal game seeds
// the random source afresh as it starts, or with value 2 when that holds a
// seed (a replay), so that its seed and its input make the whole game.
class StateMain : public BaseState
{
public:
    StateMain();
    ~StateMain() override;

    using BaseState::render;
    using BaseState::renderPaused;
    void render() override;
    void renderPaused() override;
    void updatePaused() override;
    void update() override;
    void handleInput() override;
    void handleInputPaused() override;
    void init() override;
    // A normal game opens its pause menu, as START does; the demo goes on.
    void onFocusLost() override;

    // How hand-over values start the play state.
    static PLAY_MODES playModeOf(const std::vector<Variable>& handedOver);

    Text hudText;
    Animation background;
    // Where the four quarters of the water are drawn.
    std::array<Vector2di, 4> backgroundTiles;
    AnimatedSprite redAmoeba;
    AnimatedSprite greenAmoeba;
    AnimatedSprite blueAmoeba;
    AnimatedSprite playerMarker;
    AnimatedSprite plagueBanner;
    AnimatedSprite mutationBanner;
    // Index 0 is the player's creature.
    SnakeList snakes;
    InvincibilityManager invincibility;
    std::unique_ptr<Node> food1; // owned
    std::unique_ptr<Node> food2; // owned
    bool plagueShowing;
    bool mutationShowing;
    // The squared reach of a bite or a meal: a red amoeba's frame width.
    unsigned touchDistanceSq;
    unsigned plagueLimit;
    unsigned mutationLimit;
    Score score;
    ScreenPartition screenPartition;
    // Creature indices filed by the quadrant of their heads at the end of
    // the previous frame; the contact step blanks entries with -1.
    QuadrantLists quadrantLists;
    Music music;
    Sound blurpSound;
    Sound bloopSound;
    Sound plagueSound;
    Menu pauseMenu;
    int pauseChoice;
    Rectangle pausePanel;
    // Read from value 1 when the game starts.
    PLAY_MODES playMode;
    // The player's creature type, from value 0 when the game starts.
    unsigned playerType;
    // What a normal game seeded the random source with.
    std::uint32_t seed;
    // Why the normal game ended, once it has.
    END_REASONS endReason;
    // The identity of the data the rules read, as it was when the game
    // loaded it (RuleData).
    std::uint64_t dataIdentity;

private:
    void loadPauseMenu();
    void loadSounds();
    void loadPictures();
    void placeFirstFood();
    void makeFirstCreatures();
    unsigned handedOverType() const;
    void seedNormalGame();
    // Reads the pad, where START pauses or resumes; false without a pad.
    bool readPad();

    void animate();
    void endFinishedBanners();
    void creaturePass();
    void steerAndMove(const unsigned& i);
    void reactTo(const ContactStep::Event& event);
    void gameLost();
    void populationEvents();
    void plague();
    void mutate();
    void foodAndFiling();
    bool takeFoodIfNear(const unsigned& i, Node& food);
    int quadrantOf(const Vector2df& point) const;
    std::vector<int>& leadersQuadrantList();

    void renderBackground();
    void renderAmoebas();
    void renderPlayer();
    void renderScoreLine();
    void renderBanners();

    // Bites, deaths and splits, on the creatures, the lists and the
    // invincibility above.
    ContactStep contacts;
    // The frame's amoebas, drawn without those covered by a later copy.
    AmoebaDrawList amoebaDrawing;
};
