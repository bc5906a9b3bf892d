// The Study tutorials on the table: the first run's, which guides the player through the funding cards of a real
// game and then lets that game go on, and the one asked for from the multiplayer menu, which also plays an
// opponent's turn on the table and then returns to the main menu. While it runs, the draw asks it for its cards.

#pragma once

#include "study/match/GameManager.h"
#include "study/tutorials/TutorialStepRunner.h"

namespace brimlet {

class TutorialManager : public brimlet::TutorialStepRunner, public MatchTutorial {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The funding card that the step on screen shows, or null.
    const BaseCard* GetNextTutorialCard() const override;
    void PrepareRestart() override;

protected:
    void OnTutorialStarting() override;
    void AdvanceStep() override;
    void EndTutorial() override;
    void OnSimulateOpponentTurn(const TutorialStep& step) override;
    void OnEndSimulateOpponentTurn(const TutorialStep& step) override;
    void OnDestroy() override;

private:
    static Player* CurrentPlayer();
};

} // namespace brimlet
