#pragma once

#include "engine/util/Vector2di.h"
#include "game/InvincibilityManager.h"
#include "game/PlayModes.h"
#include "game/PondGrid.h"
#include "game/Snake.h"

#include <array>
#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

// Creature numbers filed by the screen quadrant of their heads at the end
// of a frame; the contact step blanks entries with -1.
using QuadrantLists = std::array<std::vector<int>, 4>;

// What happens where creatures touch, worked out after every creature's
// move: bites, then the removal of the dead, then splits. It changes the
// creatures, the quadrant lists and invincibility, and reports every bite,
// death and split in the order they happened, for the play state to turn
// into score, sounds and the end of the game.
//
// The rules, as a plain step would apply them:
// - Bites. The lists 3, 2, 1, 0, each inside a partition of its own that
//   cuts its quadrant in four cells. In a list every entry, from the last
//   to the first, is a biter and tries every other entry, from the last to
//   the first, whose head lies in the biter's cell: one that is not
//   invincible and has a segment within reach of the biter's head loses
//   the last such segment to the biter, who eats it. The bitten is then
//   invincible or, with no segment left, blanked from its list. Entries
//   that name no creature are blanked too.
// - The dead are removed; the creatures after one move up a number.
// - Every creature longer than its split length splits, new ones too.
//
// Trying every pair in every step would cost the square of the crowd, many
// times a frame, and most steps change little. So the first step of a
// frame tries every biter; each later step tries, in the order above, only
// the biters that something has brought within a bite of a creature they
// could not bite when last tried, and looks for splits only among the
// creatures that ate. The outcome is the plain rules', because of these
// facts of the play state's frame, which the shortcuts rely on:
// 1. Between two steps of a frame only the mover moves (steering changes
//    headings, not places), and a move takes the head to a new place and
//    every other segment to a place one of the creature's segments held.
// 2. Invincibility ends only at a frame's start, before its first step,
//    and within a frame only this step gives it: a creature passed over
//    for being invincible stays so for the frame while its number stays.
// 3. Numbers shift only when this step removes the dead. A renumbered
//    creature may lie in another list or cell and has the invincibility of
//    its new number, so it is looked at anew. Splits add creatures at the
//    end, in no list until the lists are filed again.
// 4. The lists are filed anew between frames, and within a frame only
//    this step changes them.
// 5. Creatures grow only by eating, and during the creature pass only by
//    biting; eating leaves the eater's head where it is.
// Debug builds assert these facts where the step relies on them.
class ContactStep
{
public:
    // One thing a step did. Numbers are the creatures' numbers when it
    // happened.
    struct Event
    {
        enum Kind : unsigned char
        {
            BITE,
            DEATH,
            SPLIT
        };

        Kind kind;
        // The bitten, the creature removed, or the one that split.
        int creature;
        // For a bite: who bit, and the segment bitten off (0 is the head)
        // with its colour; and the colour of the biter's head as it bit
        // (eating may poison it into another).
        int biter;
        unsigned segment;
        unsigned colour;
        unsigned biterColour;
    };

    // The creatures, their lists and their invincibility are the play
    // state's and outlive the step.
    ContactStep(SnakeList& snakes, QuadrantLists& lists, InvincibilityManager& invincibility);
    ContactStep(const ContactStep&) = delete;
    ContactStep& operator=(const ContactStep&) = delete;

    // Before a frame's first step. `touchDistanceSq` is the squared reach
    // of a meal (a bite reaches a little less); the play mode decides what
    // a split does to the player's creature.
    void startFrame(const unsigned& touchDistanceSq, const PLAY_MODES& playMode);
    // The step after creature `mover`'s move: what happened, in order.
    std::vector<Event> run(const unsigned& mover);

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

    void prepareFullStep();
    bool names(const int& entry) const;
    bool isListed(const int& creature) const;
    const BiteSlot& slotOf(const int& creature) const;
    Vector2di head(const int& creature) const;
    int biteLayerOf(const int& creature) const;
    void fileCreature(const int& creature);
    void fileRenumbered(const int& creature, const int& former);
    void fileHead(const int& creature, const int& layer);

    void noteRenumbering(const unsigned& mover);
    int formerFiling(const int& creature, const unsigned& mover) const;
    void noteMove(const unsigned& mover);
    void giveBiteTurnsNear(const PondGrid::Area& area, const int& target);
    void giveBiteTurnsReaching(const Vector2df& point, const int& target);
    void giveBiteTurn(const int& creature);
    void biteTurnsDueNow();

    // True when a creature was bitten to death.
    bool bites(const bool& full);
    void tryBiter(const BiteSlot& slot);
    bool cannotBeBitten(const int& creature) const;
    bool outOfReach(const Vector2di& mouth, const int& creature) const;
    bool reaches(const Vector2di& mouth, const Vector2df& segment) const;
    void bite(const int& biter, const Vector2di& mouth, std::vector<int>& list, const size_t& victim);
    void biterAte(const int& biter, const Vector2df& meal);
    void victimLost(std::vector<int>& list, const size_t& victim, const size_t& segment);

    // True when a creature was removed.
    bool removeDead();
    void splits(const bool& everyone);
    bool onlyCandidatesTooLong() const;
    void split(const unsigned& i);

    SnakeList& snakes;           // the play state's
    QuadrantLists& lists;        // the play state's
    InvincibilityManager& invincibility; // the play state's
    unsigned touchDistanceSq;
    PLAY_MODES playMode;
    // How far a segment can lie from a biter's head along either axis and
    // still be bitten; negative when nothing is in reach.
    float biteMargin;
    std::vector<Event> events;

    // Kept from one step of a frame to the next, and rebuilt by each step
    // that tries every biter.
    bool fullStepDue;
    // The first number a death has moved since the step before; -1 for none.
    int renumberedFrom;
    // The numbers the last deaths freed, in increasing order, and how many
    // creatures were left after them.
    std::vector<int> removedNumbers;
    size_t survivors;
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
    bool anyDied;
    // Listed creatures by the cells of their segments, and by their heads,
    // in a layer per list and cell: only creatures of one layer bite each
    // other. Within a frame a creature's body may stay filed where it has
    // lost segments: a search then finds it and finds nothing in reach.
    PondGrid bodies;
    PondGrid heads;
    // Biters that ate, and creatures still too long after splitting.
    std::vector<int> grownBiters;
    std::vector<int> stillTooLong;

    // Working space of single calls.
    std::vector<int> nearby;
    std::vector<size_t> victims;
    std::vector<int> splitCandidates;
    // Per creature renumbered, from the first: its former filing or -1.
    std::vector<int> formerFilings;
};
