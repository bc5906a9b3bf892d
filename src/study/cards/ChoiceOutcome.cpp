/*
 * Walks the running sum of probabilities: with 0.25 and 0.75, a roll of 0.25 takes the first
 * outcome and 0.5 the second.
 */
#include "study/cards/ChoiceOutcome.h"

namespace brimlet {

const ChoiceOutcome* PickOutcome(std::span<const ChoiceOutcome> outcomes, float roll)
{
    float sum = 0;
    for (const ChoiceOutcome& outcome : outcomes) {
        sum += outcome.probability;
        if (sum >= roll)
            return &outcome;
    }
    // Catches a roll above the whole sum, such as 0.9 for 0.5 and 0.25.
    return outcomes.empty() ? nullptr : &outcomes.back();
}

} // namespace brimlet
