#include "game/ContactStep.h"

#include "game/ScreenPartition.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace
{
// A bite must reach a little further in than a meal.
const long long BITE_SHORTFALL = 32;
const int NO_CREATURE = -1;

// The quadrant lists are searched for bites in this order, each inside a
// partition of its own.
struct BiteCell
{
    int list;
    Vector2di split;
};
const BiteCell BITE_CELLS[] = {{3, {240, 60}}, {2, {80, 60}}, {1, {240, 180}}, {0, {80, 180}}};

// Only creatures of one list and one cell of its partition bite each
// other, so the grids keep each such group in a layer of its own.
const int CELLS_PER_LIST = 4;
const int BITE_LAYERS = 4 * CELLS_PER_LIST;

// The partition of each list, by list number.
std::array<ScreenPartition, 4> makeBitePartitions()
{
    std::array<ScreenPartition, 4> partitions;
    for (const BiteCell& cell : BITE_CELLS)
        partitions[static_cast<size_t>(cell.list)].setPartition(cell.split);
    return partitions;
}
const std::array<ScreenPartition, 4> BITE_PARTITIONS = makeBitePartitions();

// How far a segment can lie from a head it is bitten by, along either
// axis, in pixels: the largest whole distance d with d * d within reach,
// plus the fraction that truncation drops. Negative when nothing is in
// reach.
float biteMarginFor(const unsigned& touchDistanceSq)
{
    const long long reach = static_cast<long long>(touchDistanceSq) - BITE_SHORTFALL;
    if (reach < 0)
        return -1.0f;
    long long d = static_cast<long long>(std::sqrt(static_cast<double>(reach)));
    while (d * d > reach)
        --d;
    while ((d + 1) * (d + 1) <= reach)
        ++d;
    return static_cast<float>(d + 1);
}

[[maybe_unused]] bool covers(const PondGrid::Area& area, const std::vector<Node>& nodes)
{
    return std::all_of(nodes.begin(), nodes.end(),
                       [&area](const Node& node) { return area.contains(node.position.x, node.position.y); });
}
} // namespace

ContactStep::ContactStep(SnakeList& snakes, QuadrantLists& lists, InvincibilityManager& invincibility)
    : snakes(snakes), lists(lists), invincibility(invincibility), touchDistanceSq(0), playMode(PLAY_UNSET),
      biteMargin(-1.0f), fullStepDue(true), renumberedFrom(-1), survivors(0), biteCursor(-1), anyDied(false), bodies(BITE_LAYERS),
      heads(BITE_LAYERS)
{
}

// Since the last step the lists were filed anew, food eaten and
// invincibility ended: the next step starts from scratch.
void ContactStep::startFrame(const unsigned& distanceSq, const PLAY_MODES& mode)
{
    touchDistanceSq = distanceSq;
    playMode = mode;
    fullStepDue = true;
}

std::vector<ContactStep::Event> ContactStep::run(const unsigned& mover)
{
    events.clear();
    const bool full = fullStepDue;
    biteCursor = -1;
    if (full)
        prepareFullStep();
    else
    {
        biteTurnsDueNow();
        noteRenumbering(mover);
        noteMove(mover);
    }
    const bool died = bites(full);
    const bool removed = (full || died) && removeDead();
    splits(full || removed);
    fullStepDue = false;
    return std::move(events);
}

// Numbers the list entries in the order the bite step tries them as biters
// (lists 3, 2, 1, 0, each from its last entry), blanks the entries that
// name no creature, and files every listed creature in the grids.
void ContactStep::prepareFullStep()
{
    renumberedFrom = -1;
    biteMargin = biteMarginFor(touchDistanceSq);
    biteOrder.clear();
    biteRank.assign(snakes.size(), NO_CREATURE);
    bodies.clear();
    heads.clear();
    nextBiters.clear();
    for (const BiteCell& cell : BITE_CELLS)
    {
        std::vector<int>& list = lists[static_cast<size_t>(cell.list)];
        for (size_t p = list.size(); p-- > 0;)
        {
            const int entry = list[p];
            if (entry == NO_CREATURE)
                continue;
            const bool alive = names(entry) && !snakes[static_cast<size_t>(entry)]->nodes.empty();
            assert((!names(entry) || alive) && "the dead are removed in the step they die");
            if (!alive)
            {
                list[p] = NO_CREATURE;
                continue;
            }
            assert(biteRank[static_cast<size_t>(entry)] == NO_CREATURE && "a creature is filed in one place");
            biteRank[static_cast<size_t>(entry)] = static_cast<int>(biteOrder.size());
            biteOrder.push_back({cell.list, p});
            fileCreature(entry);
        }
    }
    biterTurns.assign(biteOrder.size(), NO_TURN);
}

bool ContactStep::names(const int& entry) const
{
    return entry >= 0 && static_cast<size_t>(entry) < snakes.size();
}

// Named by an entry that has not been blanked.
bool ContactStep::isListed(const int& creature) const
{
    if (creature < 0 || static_cast<size_t>(creature) >= biteRank.size())
        return false;
    const int rank = biteRank[static_cast<size_t>(creature)];
    if (rank == NO_CREATURE)
        return false;
    const BiteSlot& slot = biteOrder[static_cast<size_t>(rank)];
    return lists[static_cast<size_t>(slot.list)][slot.position] == creature;
}

const ContactStep::BiteSlot& ContactStep::slotOf(const int& creature) const
{
    return biteOrder[static_cast<size_t>(biteRank[static_cast<size_t>(creature)])];
}

Vector2di ContactStep::head(const int& creature) const
{
    return wholePixels(snakes[static_cast<size_t>(creature)]->nodes[0].position);
}

// The grids' layer of a listed creature: its list, and the cell of its
// head in that list's partition.
int ContactStep::biteLayerOf(const int& creature) const
{
    const int list = slotOf(creature).list;
    return list * CELLS_PER_LIST + BITE_PARTITIONS[static_cast<size_t>(list)].getPartition(head(creature));
}

void ContactStep::fileCreature(const int& creature)
{
    const int layer = biteLayerOf(creature);
    bodies.file(creature, layer, snakes[static_cast<size_t>(creature)]->nodes);
    fileHead(creature, layer);
}

// A renumbered creature whose segments have not moved since it was filed
// under its former number: that filing still holds them all, and is much
// cheaper to copy than the segments are to file.
void ContactStep::fileRenumbered(const int& creature, const int& former)
{
    const int layer = biteLayerOf(creature);
    bodies.fileAs(creature, layer, former);
    fileHead(creature, layer);
}

void ContactStep::fileHead(const int& creature, const int& layer)
{
    const Vector2di point = head(creature);
    heads.file(creature, layer,
               PondGrid::Area::around(static_cast<float>(point.x), static_cast<float>(point.y), 0.0f));
}

// After a death every entry names the creature that now has its number
// (fact 3 in the header): past the last creature, nobody.
void ContactStep::noteRenumbering(const unsigned& mover)
{
    if (renumberedFrom < 0)
        return;
    const size_t from = static_cast<size_t>(renumberedFrom);
    renumberedFrom = -1;
    const size_t end = std::min(snakes.size(), biteRank.size());
    formerFilings.clear();
    for (size_t v = from; v < end; ++v)
        formerFilings.push_back(formerFiling(static_cast<int>(v), mover));
    for (size_t v = snakes.size(); v < biteRank.size(); ++v)
    {
        const int rank = biteRank[v];
        if (rank == NO_CREATURE)
            continue;
        const BiteSlot& slot = biteOrder[static_cast<size_t>(rank)];
        int& entry = lists[static_cast<size_t>(slot.list)][slot.position];
        if (entry == static_cast<int>(v))
            entry = NO_CREATURE;
    }
    for (size_t v = from; v < end; ++v)
    {
        const int creature = static_cast<int>(v);
        if (!isListed(creature))
            continue;
        const int former = formerFilings[v - from];
        if (former == NO_CREATURE)
            fileCreature(creature);
        else
            fileRenumbered(creature, former);
    }
    for (size_t v = from; v < end; ++v)
    {
        const int creature = static_cast<int>(v);
        if (!isListed(creature))
            continue;
        giveBiteTurn(creature);
        giveBiteTurnsNear(bodies.areaOf(creature), creature);
    }
}

// The number a creature had before the last deaths, when it was filed
// under it and has not moved since: the deaths' step moved nobody, and the
// filing of a listed creature holds all its segments (a lost segment
// leaves it larger, never smaller). NO_CREATURE for the mover of this
// step and for creatures a split added after the deaths.
int ContactStep::formerFiling(const int& creature, const unsigned& mover) const
{
    if (creature == static_cast<int>(mover) || static_cast<size_t>(creature) >= survivors)
        return NO_CREATURE;
    int former = creature;
    for (const int removed : removedNumbers)
        if (removed <= former)
            ++former;
    return isListed(former) ? former : NO_CREATURE;
}

// The mover may now reach others, and others may reach it: in the cell it
// was in, only at its new head (fact 1 in the header). There its segments
// lie where its filing already holds one, or at the new head, so the
// filing only grows by the head; the first step of the next frame files
// it anew from its segments.
void ContactStep::noteMove(const unsigned& mover)
{
    const int creature = static_cast<int>(mover);
    if (!isListed(creature))
        return;
    const Vector2df& mouth = snakes[mover]->nodes[0].position;
    const int layer = biteLayerOf(creature);
    const bool sameLayer = bodies.layerOf(creature) == layer;
    if (sameLayer)
    {
        bodies.include(creature, mouth.x, mouth.y);
        fileHead(creature, layer);
    }
    else
        fileCreature(creature);
    giveBiteTurn(creature);
    if (sameLayer)
        giveBiteTurnsReaching(mouth, creature);
    else
        giveBiteTurnsNear(bodies.areaOf(creature), creature);
}

// Every biter whose head may be within a bite of a point of `area` and
// that shares the list and the cell of `target`, who lies there.
void ContactStep::giveBiteTurnsNear(const PondGrid::Area& area, const int& target)
{
    if (cannotBeBitten(target))
        return;
    nearby.clear();
    heads.near(biteLayerOf(target), area.widened(biteMargin), nearby);
    for (const int biter : nearby)
        if (biter != target && isListed(biter))
            giveBiteTurn(biter);
}

// Every biter of the list and the cell of `target` that reaches the point,
// where `target` has a segment.
void ContactStep::giveBiteTurnsReaching(const Vector2df& point, const int& target)
{
    if (cannotBeBitten(target))
        return;
    nearby.clear();
    heads.near(biteLayerOf(target), PondGrid::Area::around(point.x, point.y, biteMargin), nearby);
    for (const int biter : nearby)
        if (biter != target && isListed(biter) && reaches(head(biter), point))
            giveBiteTurn(biter);
}

// A biter is tried in this step if its turn is still to come, else in the
// next.
void ContactStep::giveBiteTurn(const int& creature)
{
    const int rank = biteRank[static_cast<size_t>(creature)];
    unsigned char& turn = biterTurns[static_cast<size_t>(rank)];
    if (rank > biteCursor)
    {
        if (fullStepDue || turn == TURN_NOW)
            return;
        turn = TURN_NOW;
        dueBiters.push(rank);
    }
    else if (turn != TURN_NEXT)
    {
        turn = TURN_NEXT;
        nextBiters.push_back(rank);
    }
}

void ContactStep::biteTurnsDueNow()
{
    for (const int rank : nextBiters)
    {
        biterTurns[static_cast<size_t>(rank)] = TURN_NOW;
        dueBiters.push(rank);
    }
    nextBiters.clear();
}

bool ContactStep::bites(const bool& full)
{
    anyDied = false;
    if (full)
    {
        for (size_t rank = 0; rank < biteOrder.size(); ++rank)
        {
            biteCursor = static_cast<int>(rank);
            tryBiter(biteOrder[rank]);
        }
        return anyDied;
    }
    while (!dueBiters.empty())
    {
        const int rank = dueBiters.top();
        dueBiters.pop();
        biterTurns[static_cast<size_t>(rank)] = NO_TURN;
        biteCursor = rank;
        tryBiter(biteOrder[static_cast<size_t>(rank)]);
    }
    return anyDied;
}

// The biter bites, from the list's last entry to its first, every creature
// of its list and cell that is not invincible and has a segment in reach.
// A bite changes only the biter's tail and the bitten, so those it can
// bite are known before the first bite.
void ContactStep::tryBiter(const BiteSlot& slot)
{
    std::vector<int>& list = lists[static_cast<size_t>(slot.list)];
    const int biter = list[slot.position];
    if (biter == NO_CREATURE || biteMargin < 0.0f)
        return;
    assert(!snakes[static_cast<size_t>(biter)]->nodes.empty() && "a listed creature has segments");
    const Vector2di mouth = head(biter);
    const int layer = biteLayerOf(biter);
    nearby.clear();
    bodies.near(layer, PondGrid::Area::around(static_cast<float>(mouth.x), static_cast<float>(mouth.y), biteMargin),
                nearby);
    victims.clear();
    for (const int other : nearby)
    {
        if (other == biter || cannotBeBitten(other) || !isListed(other) || outOfReach(mouth, other))
            continue;
        assert(biteLayerOf(other) == layer && "a creature is filed in its own layer");
        victims.push_back(slotOf(other).position);
    }
    std::sort(victims.begin(), victims.end(), std::greater<size_t>());
    for (const size_t r : victims)
    {
        bite(biter, mouth, list, r);
        assert(list[slot.position] == biter && "a biter is not blanked by biting");
        assert(head(biter) == mouth && "eating leaves the head where it is");
    }
}

// No turn is owed to a biter for coming near an invincible creature
// (fact 2 in the header).
bool ContactStep::cannotBeBitten(const int& creature) const
{
    return invincibility.getIsInvincible(static_cast<unsigned>(creature));
}

// No segment of the creature can be in reach when even the nearest point
// of its area is not: truncation keeps the nearer point's distance the
// smaller one.
bool ContactStep::outOfReach(const Vector2di& mouth, const int& creature) const
{
    const PondGrid::Area& area = bodies.areaOf(creature);
    assert(covers(area, snakes[static_cast<size_t>(creature)]->nodes) && "a filed area holds every segment");
    const float hx = static_cast<float>(mouth.x);
    const float hy = static_cast<float>(mouth.y);
    const long long dx = static_cast<int>(hx - std::clamp(hx, area.minX, area.maxX));
    const long long dy = static_cast<int>(hy - std::clamp(hy, area.minY, area.maxY));
    return dx * dx + dy * dy > static_cast<long long>(touchDistanceSq) - BITE_SHORTFALL;
}

bool ContactStep::reaches(const Vector2di& mouth, const Vector2df& segment) const
{
    const long long dx = static_cast<int>(static_cast<float>(mouth.x) - segment.x);
    const long long dy = static_cast<int>(static_cast<float>(mouth.y) - segment.y);
    return dx * dx + dy * dy <= static_cast<long long>(touchDistanceSq) - BITE_SHORTFALL;
}

// The biter eats the last segment of the victim (at `victim` in the list)
// that is in reach of its head, if there is one.
void ContactStep::bite(const int& biter, const Vector2di& mouth, std::vector<int>& list, const size_t& victim)
{
    const int b = list[victim];
    Snake& bitten = *snakes[static_cast<size_t>(b)];
    assert(!bitten.nodes.empty() && "a listed creature has segments");
    size_t k = bitten.nodes.size();
    bool found = false;
    while (!found && k-- > 0)
        found = reaches(mouth, bitten.nodes[k].position);
    if (!found)
        return;

    const Node meal = bitten.nodes[k];
    Snake& eater = *snakes[static_cast<size_t>(biter)];
    events.push_back({Event::BITE, b, biter, static_cast<unsigned>(k), meal.colour, eater.nodes[0].colour});
    eater.eat(&meal);
    bitten.eraseNode(static_cast<unsigned>(k));
    biterAte(biter, meal.position);
    victimLost(list, victim, k);
}

// The biter has grown where the meal was, within reach of others, and may
// be too long now.
void ContactStep::biterAte(const int& biter, const Vector2df& meal)
{
    grownBiters.push_back(biter);
    assert(bodies.layerOf(biter) == biteLayerOf(biter) && "a biter is filed in its own layer");
    bodies.include(biter, meal.x, meal.y);
    giveBiteTurnsReaching(meal, biter);
}

void ContactStep::victimLost(std::vector<int>& list, const size_t& victim, const size_t& segment)
{
    const int b = list[victim];
    if (snakes[static_cast<size_t>(b)]->nodes.empty())
    {
        list[victim] = NO_CREATURE;
        anyDied = true;
        return;
    }
    invincibility.setIsInvincible(static_cast<unsigned>(b));
    // A head bitten off leaves the next segment as the head, maybe in
    // another cell.
    if (segment == 0)
    {
        fileCreature(b);
        giveBiteTurn(b);
    }
}

bool ContactStep::removeDead()
{
    bool removed = false;
    removedNumbers.clear();
    for (size_t i = snakes.size(); i-- > 0;)
    {
        if (!snakes[i]->nodes.empty())
            continue;
        events.push_back({Event::DEATH, static_cast<int>(i), NO_CREATURE, 0, 0, 0});
        snakes.erase(snakes.begin() + static_cast<std::ptrdiff_t>(i));
        renumberedFrom = static_cast<int>(i);
        removedNumbers.insert(removedNumbers.begin(), static_cast<int>(i));
        removed = true;
    }
    survivors = snakes.size();
    return removed;
}

// Only those that ate since the last look, and those still too long after
// splitting, can be too long (fact 5 in the header); after a death every
// creature is looked at, as the numbers have moved. Creatures added by a
// split are looked at too, after the others.
void ContactStep::splits(const bool& everyone)
{
    const size_t before = snakes.size();
    splitCandidates.clear();
    if (everyone)
        for (size_t i = 0; i < before; ++i)
            splitCandidates.push_back(static_cast<int>(i));
    else
    {
        splitCandidates.insert(splitCandidates.end(), grownBiters.begin(), grownBiters.end());
        splitCandidates.insert(splitCandidates.end(), stillTooLong.begin(), stillTooLong.end());
        std::sort(splitCandidates.begin(), splitCandidates.end());
        splitCandidates.erase(std::unique(splitCandidates.begin(), splitCandidates.end()), splitCandidates.end());
        assert(onlyCandidatesTooLong() && "only a creature that ate can grow too long");
    }
    grownBiters.clear();
    stillTooLong.clear();
    for (const int i : splitCandidates)
        if (snakes[static_cast<size_t>(i)]->isTooLong())
        {
            split(static_cast<unsigned>(i));
            stillTooLong.push_back(i);
        }
    for (size_t i = before; i < snakes.size(); ++i)
        if (snakes[i]->isTooLong())
        {
            split(static_cast<unsigned>(i));
            stillTooLong.push_back(static_cast<int>(i));
        }
    const auto shortEnough = [this](const int& i) { return !snakes[static_cast<size_t>(i)]->isTooLong(); };
    stillTooLong.erase(std::remove_if(stillTooLong.begin(), stillTooLong.end(), shortEnough), stillTooLong.end());
}

bool ContactStep::onlyCandidatesTooLong() const
{
    for (size_t i = 0; i < snakes.size(); ++i)
        if (snakes[i]->isTooLong() &&
            !std::binary_search(splitCandidates.begin(), splitCandidates.end(), static_cast<int>(i)))
            return false;
    return true;
}

// The new creature takes the parent's brain mode. In a normal game the
// player's creature stays without a brain and is safe for a moment; in
// the demo so is one whose brain is off. A computer creature without a
// brain starts foraging.
void ContactStep::split(const unsigned& i)
{
    Snake& parent = *snakes[i];
    // As Snake::split: a creature without segments has nothing to split.
    if (parent.nodes.empty())
        return;
    const bool player = i == 0;
    if (player && playMode == PLAY_NORMAL)
        parent.brain.mode = BRAIN_OFF;
    events.push_back({Event::SPLIT, static_cast<int>(i), NO_CREATURE, 0, 0, 0});

    std::unique_ptr<Snake> child = parent.split();
    if (!player)
    {
        if (parent.brain.mode == BRAIN_OFF)
            parent.brain.mode = BRAIN_FORAGE;
    }
    else if (playMode == PLAY_NORMAL || (playMode == PLAY_DEMO && parent.brain.mode == BRAIN_OFF))
    {
        parent.disableBrain();
        invincibility.setIsInvincible(0);
    }
    snakes.push_back(std::move(child));
}
