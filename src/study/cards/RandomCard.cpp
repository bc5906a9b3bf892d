#include "study/cards/RandomCard.h"

#include "platform/engine/Random.h"

#include <algorithm>

namespace brimlet {

int RandomCard::GenerateRandomValue(Random& random) const
{
    if (step <= 0 || minValue > maxValue)
        return minValue;

    // Of all pairs of a number below n and a number up to n, exactly 2 (n − k) have k as the smaller one.
    const auto count = static_cast<std::uint64_t>((std::int64_t{maxValue} - minValue) / step + 1);
    const std::uint64_t first = random.Below(count);
    const std::uint64_t second = random.Below(count + 1);
    return static_cast<int>(minValue + static_cast<std::int64_t>(std::min(first, second)) * step);
}

std::vector<ResolvedTransaction> RandomCard::GetResolvedTransactions(Random& random) const
{
    std::vector<ResolvedTransaction> lines;
    lines.reserve(transactions.size());
    for (const CardTransaction& line : transactions)
        lines.push_back(line.Resolve(GenerateRandomValue(random)));
    return lines;
}

} // namespace brimlet
