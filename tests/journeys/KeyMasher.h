// A player who works the keyboard rather than the mouse, or both at once: bursts of the keys that move between
// controls and press them, in an order that a seed repeats.
#pragma once

#include "driver/DrivenGame.h"

#include <QStringList>

#include <random>

namespace brimlet {

class KeyMasher {
public:
    explicit KeyMasher(unsigned seed) : _random(seed) {}

    /// Up to six keys, Tab most often.
    void Mash(DrivenGame& game)
    {
        static const QStringList keys{"Tab", "Tab", "Tab", "Shift+Tab", "Space", "Return", "Enter"};
        for (auto count = _random() % 7; count > 0; --count)
            game.Key(keys[static_cast<int>(_random() % keys.size())]);
    }

private:
    std::minstd_rand _random;
};

} // namespace brimlet
