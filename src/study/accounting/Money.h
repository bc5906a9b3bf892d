// Arithmetic on money amounts. Amounts are plain 32-bit integers; a total that leaves their range wraps around instead
// of being undefined, so books that balance keep balancing and no sum can crash the game.

#pragma once

#include <cstdint>

namespace brimlet::Money {

constexpr int Add(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr int Subtract(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace brimlet::Money
