/*
 * Compares two picks with a card's lines, turns elapsed time into points and deals cards from the
 * back of a shuffled vector.
 */
#include "competitive/rounds/RoundRules.h"

#include "platform/engine/Random.h"
#include "study/cards/CardTransaction.h"

#include <algorithm>
#include <cmath>

namespace brimlet {

bool IsCorrectAnswer(std::span<const CardTransaction> lines, GroupPick first, GroupPick second)
{
    if (lines.size() < 2)
        return false;
    const GroupPick top{lines[0].group, lines[0].isPositive};
    const GroupPick bottom{lines[1].group, lines[1].isPositive};
    return (first == top && second == bottom) || (first == bottom && second == top);
}

int PointsFor(float elapsed, float timeout, int maxPoints, int minPoints)
{
    // A round without time gives the least; so does an answer at or after the time-out.
    const float share = timeout > 0 ? std::clamp(1.0F - elapsed / timeout, 0.0F, 1.0F) : 0.0F;
    // The volatile store rounds the product to single precision before the addition, which could
    // otherwise be fused with it. For 5 s of 15 s with 100 and 10 points: 0.667 * 90 = 60, and 60
    // + 10 gives 70.
    volatile float scaled = share * static_cast<float>(maxPoints - minPoints);
    const float raw = scaled + static_cast<float>(minPoints);
    return std::max(static_cast<int>(std::nearbyint(raw)), minPoints);
}

const RandomCard* CardBag::Draw(std::span<const RandomCard* const> pool, Random& random)
{
    if (_cards.empty()) {
        // Null entries are left out here, so a null from Draw means that the pool holds no card.
        std::ranges::copy_if(pool, std::back_inserter(_cards), [](const RandomCard* card) { return card; });
        for (std::size_t i = _cards.size(); i > 1; --i)
            std::swap(_cards[i - 1], _cards[random.Below(i)]);
    }
    if (_cards.empty())
        return nullptr;
    const RandomCard* card = _cards.back();
    _cards.pop_back();
    return card;
}

} // namespace brimlet
