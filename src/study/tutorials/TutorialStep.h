// One step of a Study tutorial: a walk-through step that may involve the player's card, play an opponent's turn on
// the table, or show the End Turn button; and, when it waits for the table, the control whose use leaves it.

#pragma once

#include "study/evaluation/WalkthroughStep.h"

namespace brimlet {

class TutorialStep : public brimlet::WalkthroughStep {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsCard MEMBER showsCard)
    Q_PROPERTY(bool simulateOpponentTurn MEMBER simulateOpponentTurn)
    Q_PROPERTY(QString simulateOpponentName MEMBER simulateOpponentName)
    Q_PROPERTY(int simulateOpponentAvatarIndex MEMBER simulateOpponentAvatarIndex)
    Q_PROPERTY(bool showEndTurnButton MEMBER showEndTurnButton)
    Q_PROPERTY(bool endTurnInteractable MEMBER endTurnInteractable)
    Q_PROPERTY(QString awaits MEMBER awaits)

public:
    using WalkthroughStep::WalkthroughStep;

    bool showsCard = false;
    bool simulateOpponentTurn = false;
    QString simulateOpponentName = QStringLiteral("Opponent");
    int simulateOpponentAvatarIndex = 0;
    bool showEndTurnButton = false;
    bool endTurnInteractable = false;
    /// The control of the table whose use leaves the step, by the name that the scene notifies with; empty for the
    /// panel's own button.
    QString awaits;
};

} // namespace brimlet
