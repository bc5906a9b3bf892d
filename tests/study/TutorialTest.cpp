// The step machine of the Study tutorials: which steps run, which notifications leave a step, and the opponent's turn
// that a run of steps plays on the table.

#include "platform/engine/Clock.h"
#include "study/player/Player.h"
#include "study/table/PlayerUI.h"
#include "study/tutorials/TutorialStepRunner.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

/// A runner whose end is only counted.
class Runner : public TutorialStepRunner {
public:
    int ends = 0;
    int starts = 0;

protected:
    void OnTutorialStarting() override { ++starts; }
    // Adds nothing to the base's own advance, so the tests see the plain step machine.
    void AdvanceStep() override { AdvanceStepCore(); }
    void EndTutorial() override { ++ends; }
};

// Gives each test a fresh table and a runner already joined to it. Tests add their steps first,
// then call Run(), and read the outcome from the runner's current step and the table's properties.
class Tutorial : public testing::Test {
protected:
    Tutorial()
    {
        // The batch stays in scope until the constructor ends, so playerUI is set on the runner
        // while the batch is still open.
        const Component::Batch wakeWithTheirFields;
        table = Component::Create<PlayerUI>(&owner);
        runner = Component::Create<Runner>(&owner);
        runner->setProperty("playerUI", QVariant::fromValue(table));
    }

    /// A step of the standard list, or of the multiplayer list.
    TutorialStep& Add(const char* list = "steps")
    {
        auto* step = new TutorialStep(&owner);
        // The two lists hold different element types, and QVariant::value() gives an empty default
        // for a type that does not match, so each list has to be fetched as exactly its own type.
        if (QByteArray(list) == "steps") {
            auto steps = runner->property(list).value<QQmlListProperty<WalkthroughStep>>();
            steps.append(&steps, step);
        } else {
            auto steps = runner->property(list).value<QQmlListProperty<TutorialStep>>();
            steps.append(&steps, step);
        }
        return *step;
    }

    TutorialStep& AddOpponentStep(const QString& name)
    {
        TutorialStep& step = Add();
        step.simulateOpponentTurn = true;
        step.simulateOpponentName = name;
        return step;
    }

    bool ShowsOpponent() const { return table->property("turnOverlayVisible").toBool(); }

    QObject owner;
    PlayerUI* table = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Tutorial, ARunOfOpponentStepsIsOneTurnAndTheTableIsTheOwnAgainAfterIt)
{
    Add();
    AddOpponentStep("Sam");
    AddOpponentStep("Sam");
    Add();
    AddOpponentStep("Kim"); // the last step
    runner->Run();

    // One entry for each step, taken while that step is on screen and before it is left. Steps 0
    // and 3 are plain, so the table should show the opponent at 1, 2 and 4 only.
    std::vector<bool> opponentShown;
    for (int step = 0; step < 5; ++step) {
        // An assertion rather than an expectation, because after a missed step every later entry
        // would be recorded against the wrong step.
        ASSERT_EQ(runner->CurrentStep(), step);
        opponentShown.push_back(ShowsOpponent());
        if (step > 0 && ShowsOpponent()) {
            EXPECT_EQ(table->property("playerName").toString(), step == 4 ? "Kim" : "Sam");
        }
        // No panel is set in this test, so a step is left at once, without moving the clock. The
        // fifth call leaves step 4, which ends the tutorial and brings ends to 1.
        runner->NotifyCurrentStep();
    }
    EXPECT_EQ(opponentShown, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_FALSE(ShowsOpponent()) << "the last step gives the table back when it is left";
    EXPECT_EQ(runner->ends, 1);
    EXPECT_EQ(runner->starts, 1);
}

TEST_F(Tutorial, AStepIsLeftOnlyByItsOwnNotificationOnceThePanelHasArrived)
{
    QQuickItem panel;
    runner->setProperty("panel", QVariant::fromValue(&panel));
    Add().panelPosition = {470, 120};
    TutorialStep& card = Add();
    card.awaits = "closeCard";
    card.waitForInteraction = true;
    Add();
    runner->Run();

    runner->NotifyCurrentStep();
    EXPECT_EQ(runner->CurrentStep(), 0) << "the panel is still moving";
    EXPECT_TRUE(runner->IsTransitioning());
    // The runner's move goes by the game clock, so the transition lasts until the test advances
    // it; 0.4 s covers the whole move.
    Clock::Instance().Advance(0.4s);
    EXPECT_FALSE(runner->IsTransitioning());
    EXPECT_DOUBLE_EQ(panel.x(), 470) << "the panel has arrived";

    runner->NotifyStep(1);
    EXPECT_EQ(runner->CurrentStep(), 0) << "only the step on screen may be left";
    runner->NotifyCurrentStep();
    ASSERT_EQ(runner->CurrentStep(), 1);
    // Lets the move to step 1 finish, so that the controls named below are judged by what the step
    // awaits and not turned away because of the move.
    Clock::Instance().Advance(0.4s);
    EXPECT_TRUE(runner->WaitsForInteraction());

    runner->NotifyControl("draw");
    EXPECT_EQ(runner->CurrentStep(), 1) << "the step awaits another control";
    runner->NotifyControl("closeCard");
    EXPECT_EQ(runner->CurrentStep(), 2);
    runner->NotifyControl("closeCard");
    EXPECT_EQ(runner->CurrentStep(), 2) << "nothing goes on during the move, nor for a step that awaits nothing";
}

TEST_F(Tutorial, TheMultiplayerListRunsWhenAskedForAndPresent)
{
    Add().textKey = "Study_Tut_Boxes";
    // The list is chosen anew at each ActiveSteps() call, so the flag can be switched back and
    // forth here without a Run().
    runner->useMultiplayerSteps = true;
    EXPECT_EQ(runner->ActiveSteps().size(), 1) << "an empty multiplayer list falls back to the standard one";

    Add("multiplayerSteps").textKey = "Study_Tut_MultiplayerIntro";
    Add("multiplayerSteps").textKey = "Study_Tut_ReadCard2";
    ASSERT_EQ(runner->ActiveSteps().size(), 2);
    EXPECT_EQ(runner->ActiveSteps().front()->textKey, "Study_Tut_MultiplayerIntro");
    runner->useMultiplayerSteps = false;
    EXPECT_EQ(runner->ActiveSteps().front()->textKey, "Study_Tut_Boxes");
}

TEST_F(Tutorial, AnEndTurnStepSetsTheButtonAsItSaysAndIsLeftByIt)
{
    Player player;
    table->SetLocalPlayer(&player);
    // Switched on beforehand, so that the disabled state checked after Run() comes from the step's
    // endTurnInteractable and not from a button that was off all along.
    table->SetNextRoundButton(true);
    TutorialStep& endTurn = Add();
    endTurn.showEndTurnButton = true;
    endTurn.endTurnInteractable = false;
    Add();
    runner->Run();
    EXPECT_FALSE(table->property("nextRoundEnabled").toBool()) << "shown, but not to be pressed";

    // The step has just disabled the button, so it is enabled again before the click handler is
    // called directly.
    table->SetNextRoundButton(true);
    table->OnNextRoundClicked();
    EXPECT_EQ(runner->CurrentStep(), 1) << "the End Turn button leaves its step";
}

} // namespace
} // namespace brimlet
