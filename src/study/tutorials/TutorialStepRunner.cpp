/*
 * Drives the tutorial's steps from what happens on the table. Run picks the step list and hands it
 * to Begin; OnStepReady and OnStepLeft then set up and take down what a step shows on the
 * PlayerUI. That view's ControlUsed signal leads back to NotifyCurrentStep, either directly for
 * the End Turn button or through NotifyControl, which compares the control with what the step
 * awaits. Without a PlayerUI the table effects are skipped.
 */
#include "study/tutorials/TutorialStepRunner.h"

#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/net/NetworkManager.h"

namespace brimlet {

namespace {

constexpr auto kEndTurn = "endTurn";

} // namespace

TutorialStepRunner::TutorialStepRunner() : Walkthrough(TutorialMotion) {}

void TutorialStepRunner::OnCreate()
{
    Walkthrough::OnCreate();
    if (_playerUI)
        connect(_playerUI, &PlayerUI::ControlUsed, this, [this](const QString& control) {
            // The End Turn button leaves the step that shows it, whatever that step awaits.
            if (control == kEndTurn)
                NotifyCurrentStep();
            else
                NotifyControl(control);
        });
}

void TutorialStepRunner::Run()
{
    if (const net::NetworkManager* session = NetworkManagerSingleton::Manager(); session && session->IsListening()) {
        _isDisabled = true;
        AnnounceState();
        return;
    }
    OnTutorialStarting();
    // Kept in a local because ActiveSteps returns a new list by value: begin and end must belong
    // to the same one.
    const QList<TutorialStep*> steps = ActiveSteps();
    Begin({steps.begin(), steps.end()});
}

void TutorialStepRunner::NotifyControl(const QString& control)
{
    if (const TutorialStep* step = ActiveStep(CurrentStep()); step && IsActive() && step->awaits == control)
        NotifyCurrentStep();
}

QList<TutorialStep*> TutorialStepRunner::ActiveSteps() const
{
    if (useMultiplayerSteps && !_multiplayerSteps.isEmpty())
        return _multiplayerSteps;
    QList<TutorialStep*> steps;
    // Steps of another type are left out, so positions here can differ from those in Steps(). Run
    // hands this same list to Begin, which keeps CurrentStep and ActiveStep on the same numbering.
    for (WalkthroughStep* step : Steps())
        if (auto* tutorialStep = qobject_cast<TutorialStep*>(step))
            steps.append(tutorialStep);
    return steps;
}

// An index past the end gives false, so an opponent's turn that closes the tutorial still hands
// the table back. If steps 2 to 4 simulate one, the caption comes at 2, because 1 does not, and
// goes after 4, because 5 does not.
bool TutorialStepRunner::SimulatesOpponent(int index) const
{
    const TutorialStep* step = ActiveStep(index);
    return step && step->simulateOpponentTurn;
}

void TutorialStepRunner::OnStepReady(int index, WalkthroughStep& shown)
{
    auto* step = qobject_cast<TutorialStep*>(&shown);
    if (!step)
        return;
    if (step->simulateOpponentTurn && _playerUI) {
        // A run of such steps is one turn: the caption names the opponent at its first step only.
        if (index == 0 || !SimulatesOpponent(index - 1))
            _playerUI->ShowTurnOverlay(false, step->simulateOpponentName, step->simulateOpponentAvatarIndex,
                                       SimulatedOpponentId);
        if (step->showsCard)
            OnSimulateOpponentTurn(*step);
    }
    if (step->showEndTurnButton && _playerUI) {
        _playerUI->ShowNextRoundButton(true);
        _playerUI->SetNextRoundButton(step->endTurnInteractable);
    }
}

void TutorialStepRunner::OnStepLeft(int index, WalkthroughStep& shown)
{
    auto* step = qobject_cast<TutorialStep*>(&shown);
    if (!step || !_playerUI)
        return;
    if (step->showEndTurnButton)
        _playerUI->ShowNextRoundButton(false);
    if (!step->simulateOpponentTurn)
        return;
    if (step->showsCard)
        OnEndSimulateOpponentTurn(*step);
    // After the run's last step the table is the player's own again.
    if (!SimulatesOpponent(index + 1))
        _playerUI->ShowTurnOverlay(true, {}, 0, SimulatedOpponentId);
}

} // namespace brimlet
