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
#include "game/PondGrid.h"
#include "game/Score.h"
#include "game/ScreenPartition.h"
#include "game/Snake.h"

#include <array>
#include <functional>
#include <memory>
#include <queue>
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
    // Where an entry of the quadrant lists stands.
    struct BiteSlot
    {
        int list;
        size_t position;
    };
    // Whether a biter is to be tried in the step running or in the next.
    enum BITE_TURNS : unsigned char
    {
        NO_TURN,
        TURN_NOW,
        TURN_NEXT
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
    void contacts(const unsigned& mover);
    void prepareFullStep();
    bool names(const int& entry) const;
    bool isListed(const int& creature) const;
    const BiteSlot& slotOf(const int& creature) const;
    int biteCellOf(const int& creature, const int& list) const;
    Vector2di head(const int& creature) const;
    int biteLayerOf(const int& creature) const;
    void fileCreature(const int& creature);
    void noteRenumbering();
    void noteMove(const unsigned& mover);
    void giveBiteTurnsNear(const PondGrid::Area& area, const int& target);
    void giveBiteTurnsReaching(const Vector2df& point, const int& target);
    bool cannotBeBitten(const int& creature) const;
    bool reaches(const Vector2di& mouth, const Vector2df& segment) const;
    void giveBiteTurn(const int& creature);
    void biteTurnsDueNow();
    bool bites(const bool& full);
    void tryBiter(const BiteSlot& slot);
    bool outOfReach(const Vector2di& mouth, const int& creature) const;
    int tryBite(std::vector<int>& list, const size_t& p, const size_t& r);
    // True when a creature was removed.
    bool removeDead();
    void splits(const bool& everyone);
    bool onlyCandidatesTooLong() const;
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
    void renderPlayer();
    void renderScoreLine();
    void renderBanners();

    // Working space of the contact step, kept between the steps of a frame
    // and rebuilt by each step that tries every biter.
    bool fullStepDue;
    // The first number a death has moved since the step before; -1 for none.
    int renumberedFrom;
    // The list entries in the order they are tried as biters.
    std::vector<BiteSlot> biteOrder;
    // Per creature, its place in biteOrder; -1 for one no entry names.
    std::vector<int> biteRank;
    // Per place in biteOrder.
    std::vector<unsigned char> biterTurns;
    std::priority_queue<int, std::vector<int>, std::greater<int>> dueBiters;
    std::vector<int> nextBiters;
    // The place of the biter being tried.
    int biteCursor;
    float biteMargin;
    bool anyDied;
    // The areas covered by listed creatures' segments, and their heads.
    PondGrid bodies;
    PondGrid heads;
    // What a grid search found.
    std::vector<int> nearby;
    std::vector<size_t> victims;
    std::vector<int> grownBiters;
    std::vector<int> stillTooLong;
    std::vector<int> splitCandidates;
};
