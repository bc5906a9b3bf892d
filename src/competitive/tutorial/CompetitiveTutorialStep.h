// One step of the quiz's walk-through, made in the scene: besides what every walk-through step has, whether entering it
// draws the next demonstration card, and whether it shows the demonstration leaderboard in place of the card and the
// answer grid. A step that waits for interaction is left by answering on the grid.

#pragma once

#include "study/evaluation/WalkthroughStep.h"

namespace brimlet {

class CompetitiveTutorialStep : public brimlet::WalkthroughStep {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsCard MEMBER showsCard)
    Q_PROPERTY(bool showsLeaderboard MEMBER showsLeaderboard)

public:
    using WalkthroughStep::WalkthroughStep;

    bool showsCard = false;
    bool showsLeaderboard = false;
};

} // namespace brimlet
