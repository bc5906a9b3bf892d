// Random numbers that depend on the seed alone. The standard fixes the engine but not its distributions, so the
// mappings to integers and reals are our own.

#pragma once

#include <cstdint>
#include <random>

namespace brimlet {

class Random {
public:
    /// The source of everything that decides a game. What merely looks or sounds different keeps a source of its own.
    static Random& Shared();

    Random() : Random(std::random_device()()) {}
    explicit Random(std::uint64_t seed) : _engine(seed) {}

    /// Uniform in 0 … `count` − 1; `count` is at least 1.
    std::uint64_t Below(std::uint64_t count);

    /// Uniform in `min` … `max`, both included; `min` when the range is empty.
    int Between(int min, int max);

    /// Uniform in `min` … `max`, both ends possible.
    float Real(float min = 0, float max = 1);

    /// One element of a range that is not empty.
    template <class Range>
    const auto& Pick(const Range& range)
    {
        return range[Below(range.size())];
    }

private:
    std::mt19937_64 _engine;
};

} // namespace brimlet
