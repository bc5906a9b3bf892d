// The step machine of the Study tutorials, over the live table. Each step moves the panel, types its words, lifts
// the parts it talks about, can play an opponent's turn on the table (the turn caption then names a made-up
// opponent) and can show the End Turn button, enabled or not. A step is left only when the table says so: the
// controls of the table view report their use, and the step that awaits that control goes on. Derived classes say
// what advancing and the end mean. No tutorial runs while a network session is listening.

#pragma once

#include "platform/net/Wire.h"
#include "study/evaluation/Walkthrough.h"
#include "study/player/Player.h"
#include "study/table/PlayerUI.h"
#include "study/tutorials/TutorialStep.h"

namespace brimlet {

class TutorialStepRunner : public brimlet::Walkthrough {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A tutorial says what its steps lead to.")
    Q_PROPERTY(QQmlListProperty<brimlet::TutorialStep> multiplayerSteps READ MultiplayerStepList)
    Q_PROPERTY(bool useMultiplayerSteps MEMBER useMultiplayerSteps)
    Q_PROPERTY(brimlet::PlayerUI* playerUI MEMBER _playerUI)
    Q_PROPERTY(bool isDisabled READ IsDisabled NOTIFY StateChanged)

public:
    /// Who plays a simulated opponent's turn: no client of any session.
    static constexpr net::ClientId SimulatedOpponentId = net::kNoClient - 1;

    TutorialStepRunner();

    /// Starts the walk-through from its first step; in a network game the runner switches itself off instead.
    Q_INVOKABLE void Run();
    /// The table's `control` has been used: the step on screen goes on if it awaits that control.
    Q_INVOKABLE void NotifyControl(const QString& control);

    bool CanAdvance() const override { return Walkthrough::CanAdvance() && !IsTransitioning(); }
    bool IsDisabled() const { return _isDisabled; }

    /// `multiplayerSteps` when they are asked for and there are any; otherwise `steps`.
    QList<TutorialStep*> ActiveSteps() const;

    bool useMultiplayerSteps = false;

protected:
    /// Once, before the first step.
    virtual void OnTutorialStarting() {}
    void AdvanceStep() override = 0;
    virtual void EndTutorial() = 0;
    /// A card step of a simulated opponent's turn has been activated, and is being left.
    virtual void OnSimulateOpponentTurn(const TutorialStep& step) { Q_UNUSED(step) }
    virtual void OnEndSimulateOpponentTurn(const TutorialStep& step){Q_UNUSED(step)}

    PlayerUI* Table() const
    {
        return _playerUI;
    }
    TutorialStep* ActiveStep(int index) const { return ActiveSteps().value(index); }

    void OnCreate() override;
    void OnStepReady(int index, WalkthroughStep& shown) override;
    void OnStepLeft(int index, WalkthroughStep& shown) override;
    void OnEnded() override { EndTutorial(); }

private:
    QQmlListProperty<TutorialStep> MultiplayerStepList() { return {this, &_multiplayerSteps}; }
    bool SimulatesOpponent(int index) const;

    QList<TutorialStep*> _multiplayerSteps;
    QPointer<PlayerUI> _playerUI;
    bool _isDisabled = false;
};

} // namespace brimlet
