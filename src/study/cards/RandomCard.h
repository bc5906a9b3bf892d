// A money card whose amount is drawn anew each time that it is played.

#pragma once

#include "study/cards/BaseCard.h"
#include "study/cards/CardTransaction.h"

#include <vector>

namespace brimlet {

class Random;

struct RandomCard : BaseCard {
    /// One of the n amounts `minValue`, `minValue` + `step`, … up to `maxValue`, with the weights n, n − 1, … 1.
    /// `minValue` when the three make no range.
    int GenerateRandomValue(Random& random) const;

    /// Every line with an amount of its own. A played card draws one amount for all its lines instead.
    std::vector<ResolvedTransaction> GetResolvedTransactions(Random& random) const;

    std::vector<CardTransaction> transactions;
    int minValue = 1000;
    int step = 500;
    int maxValue = 5000;
    QString unitLabel = "€";
};

} // namespace brimlet
