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
#include "game/InvincibilityManager.h"
#include "game/Node.h"
#include "game/Score.h"
#include "game/ScreenPartition.h"
#include "game/Snake.h"

#include <array>
#include <memory>
#include <vector>

// How the play state was entered, from hand-over value 1: a normal game
// (any number but 1), the demo (1), or neither (no number at all).
enum PLAY_MODES
{
    PLAY_NORMAL,
    PLAY_DEMO,
    PLAY_UNSET
};

// The game itself: a pond where the player's creature and the computer's
// swim, eat the two pieces of food and each other, split when they grow
// long, mutate when they are many and meet the plague when they are too
// many. Hand-over value 0 names the player's type, value 1 the demo flag;
// a lost normal game hands the score on in value 1.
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
    // the previous frame; the bite step blanks entries with -1.
    std::array<std::vector<int>, 4> quadrantLists;
    Music music;
    Sound blurpSound;
    Sound bloopSound;
    Sound plagueSound;
    Menu pauseMenu;
    int pauseChoice;
    Rectangle pausePanel;
    // Read from value 1 when the game starts.
    PLAY_MODES playMode;

private:
    // The area a creature's segments cover, or more: a bite test skips
    // creatures whose area no head can reach.
    struct SegmentArea
    {
        float minX, minY, maxX, maxY;
        void include(const Vector2df& point);
    };

    void loadPauseMenu();
    void loadSounds();
    void loadPictures();
    void placeFirstFood();
    void makeFirstCreatures();
    unsigned handedOverType() const;
    // Reads the pad, where START pauses or resumes; false without a pad.
    bool readPad();

    void animate();
    void endFinishedBanners();
    void creaturePass();
    void steerAndMove(const unsigned& i);
    // Each returns whether anything happened.
    bool contacts(const int& mover);
    bool bites(const int& mover);
    void bitesWithin(std::vector<int>& list, const ScreenPartition& cell, const int& mover, bool& eventful);
    int tryBite(std::vector<int>& list, const size_t& p, const size_t& r);
    void measureReaches();
    void measureReach(const size_t& creature);
    bool outOfReach(const Vector2di& head, const unsigned& creature) const;
    bool removeDead();
    bool splits();
    void split(const unsigned& i);
    void populationEvents();
    void plague();
    void mutate();
    void foodAndFiling();
    bool takeFoodIfNear(const unsigned& i, Node& food);
    void gameLost();
    int quadrantOf(const Vector2df& point) const;
    std::vector<int>& leadersQuadrantList();

    void renderBackground();
    void renderFood(const Node& food);
    void renderPlayer();
    void renderScoreLine();
    void renderBanners();

    // Working space of the bite step, kept between frames.
    std::vector<SegmentArea> segmentAreas;
    std::vector<int> listCells;
};
