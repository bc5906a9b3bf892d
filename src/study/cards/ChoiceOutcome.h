// One thing that may come of answering a choice card, and the rule that picks among several.

#pragma once

#include "study/cards/CardTransaction.h"

#include <span>
#include <vector>

namespace brimlet {

struct ChoiceOutcome {
    QString outcomeDescription; ///< In English; translated when it is shown.
    QString outcomeSprite;      ///< The name of the picture, or empty.
    float probability = 1;
    int amount = 0;
    std::vector<CardTransaction> transactions;
};

/// The first outcome whose running sum of probabilities reaches `roll`, a uniform number from 0 to 1; failing that the
/// last. Null when there are no outcomes.
const ChoiceOutcome* PickOutcome(std::span<const ChoiceOutcome> outcomes, float roll);

} // namespace brimlet
