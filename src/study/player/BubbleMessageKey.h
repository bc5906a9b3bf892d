// The kinds of hint that the Study table's speech bubble gives. The numbers are part of the scene's bindings.

#pragma once

namespace brimlet {

enum class BubbleMessageKey { InitialCards, LastCard, FewCardsLeft, EvaluationStart, FinalEvaluation };

} // namespace brimlet
