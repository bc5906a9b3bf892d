// A question to answer with yes or no. Each answer has outcomes of its own, of which one comes true.

#pragma once

#include "study/cards/BaseCard.h"
#include "study/cards/ChoiceOutcome.h"

#include <vector>

namespace brimlet {

struct ChoiceCard : BaseCard {
    bool isNeutral = false; ///< Shown in the colour of a neutral card.
    std::vector<ChoiceOutcome> yesOutcomes;
    std::vector<ChoiceOutcome> noOutcomes;
};

} // namespace brimlet
