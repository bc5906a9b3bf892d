#include "platform/engine/Random.h"

namespace brimlet {

Random& Random::Shared()
{
    static Random shared;
    return shared;
}

std::uint64_t Random::Below(std::uint64_t count)
{
    // The lowest 2^64 mod count values would make small results likelier.
    const std::uint64_t surplus = -count % count;
    std::uint64_t value = _engine();
    while (value < surplus)
        value = _engine();
    return value % count;
}

int Random::Between(int min, int max)
{
    if (max <= min)
        return min;
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min + 1);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(count)));
}

float Random::Real(float min, float max)
{
    constexpr std::uint64_t kSteps = 1 << 24; // As many as a float counts exactly.
    return min + (max - min) * (static_cast<float>(Below(kSteps + 1)) / kSteps);
}

} // namespace brimlet
