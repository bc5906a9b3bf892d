// The quiz's guided walk-through. When a menu has asked for it, it makes the match the tutorial match and holds the
// first round back while it walks the player over the real table: demonstration cards drawn onto the card view,
// answered on the answer grid and revealed, and a demonstration leaderboard. Nothing is scored. After its last step
// the match's rounds start; without a match the game goes back to the main menu.

#pragma once

#include "competitive/board/CompetitiveCardUI.h"
#include "competitive/board/LeaderBoardUI.h"
#include "competitive/board/TutorialAnswerTaker.h"
#include "study/evaluation/Walkthrough.h"

#include <QStringList>

#include <vector>

namespace brimlet {

struct RandomCard;
class CompetitiveTutorialStep;

class CompetitiveOverlayTutorialManager : public brimlet::Walkthrough, public TutorialAnswerTaker {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(brimlet::TutorialAnswerTaker)
    Q_PROPERTY(brimlet::CompetitiveCardUI* cardUI MEMBER cardUI)
    Q_PROPERTY(brimlet::LeaderBoardUI* leaderBoardUI MEMBER leaderBoardUI)
    /// The answer grid, put away while the demonstration leaderboard shows.
    Q_PROPERTY(QQuickItem* riruZoviTable MEMBER riruZoviTable)
    /// The demonstration cards by their asset names, drawn in this order.
    Q_PROPERTY(QStringList tutorialCards READ TutorialCardNames WRITE SetTutorialCardNames)
    Q_PROPERTY(int currentSimulatedCard READ CurrentSimulatedCard NOTIFY StateChanged)

public:
    /// Every line of a demonstration card moves this much, in or out.
    static constexpr int kDemonstrationAmount = 1000;
    static constexpr Seconds kCardFlipDelay = 0.5s;

    CompetitiveOverlayTutorialManager();

    /// Leaves the step on screen for the next, or ends after the last; ignored while the panel moves.
    Q_INVOKABLE void AdvanceStep() override;

    /// An answer on the grid: the step that waits for it is left and the card shows its solution.
    void OnTutorialAnswerSubmitted() override;
    bool IsTakingAnswers() const override { return IsActive() && IsEnabled(); }

    bool CanAdvance() const override { return Walkthrough::CanAdvance() && !IsTransitioning(); }

    int CurrentSimulatedCard() const { return currentSimulatedCard; }

    QPointer<CompetitiveCardUI> cardUI;
    QPointer<LeaderBoardUI> leaderBoardUI;
    QPointer<QQuickItem> riruZoviTable;
    /// A card that is missing is null here, and is reported when its turn comes.
    std::vector<const RandomCard*> tutorialCards;
    /// The last demonstration card drawn.
    int currentSimulatedCard = -1;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnStepEntered(int index, WalkthroughStep& step) override;
    void OnStepReady(int index, WalkthroughStep& step) override;
    void OnStepLeft(int index, WalkthroughStep& step) override;
    void OnEnded() override;

private:
    QStringList TutorialCardNames() const { return _tutorialCardNames; }
    void SetTutorialCardNames(const QStringList& names);

    bool IndexesCard(int index) const;
    Routine DrawDemonstrationCard(const RandomCard* card);
    void ShowDemonstrationCard(const RandomCard* card);
    void RevealDemonstrationCard(const RandomCard* card);
    void ShowDemonstrationLeaderboard();
    void ReturnToMainMenu();

    QStringList _tutorialCardNames;
    RoutineHandle _drawing;
    /// The card whose face is still to be turned up.
    const RandomCard* _cardBeingDrawn = nullptr;
    bool _wasCardShown = false;
};

} // namespace brimlet
