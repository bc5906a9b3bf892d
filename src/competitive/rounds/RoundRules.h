// The rules of one competitive round that need no clock and no network: the answer key of a card, the points of a
// correct answer, and the bag that deals every card once before any repeats.

#pragma once

#include "foundation/config/Enumerations.h"

#include <span>
#include <vector>

namespace brimlet {

struct CardTransaction;
struct RandomCard;
class Random;

/// One pick of the answer grid: an account group and the direction of the line in it.
struct GroupPick {
    AccountGroup group = AccountGroup::Revenue;
    bool isPositive = false;

    bool operator==(const GroupPick&) const = default;
};

/// Whether two picks name the card's first two lines, in either order. A card with fewer lines has no right answer,
/// and lines after the second are not asked for.
bool IsCorrectAnswer(std::span<const CardTransaction> lines, GroupPick first, GroupPick second);

/// The points of a correct answer given `elapsed` seconds into a round of `timeout` seconds: `maxPoints` at once,
/// falling evenly to `minPoints` at the time-out and never below it. Computed in single precision, a tie rounding to
/// the even number.
int PointsFor(float elapsed, float timeout, int maxPoints, int minPoints);

/// The cards still to be played. When it runs empty it takes the whole pool again and shuffles it.
class CardBag {
public:
    /// The next card, or null when the pool has none.
    const RandomCard* Draw(std::span<const RandomCard* const> pool, Random& random);

    std::size_t Size() const { return _cards.size(); }

private:
    std::vector<const RandomCard*> _cards;
};

} // namespace brimlet
