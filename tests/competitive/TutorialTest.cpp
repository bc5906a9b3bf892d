// The quiz's walk-through, tried within the running game over the table's own pieces and steps of the test's making:
// whether it runs at all, the demonstration cards and their amounts, the answer steps and what their answers reveal,
// the demonstration leaderboard and what the table is like after it, and the way back to the menu without a match.

#include "competitive/board/CompetitiveCardUI.h"
#include "competitive/board/CompetitiveRiruZoviSelector.h"
#include "competitive/board/LeaderBoardUI.h"
#include "competitive/rounds/CompetitiveGameManager.h"
#include "competitive/tutorial/CompetitiveOverlayTutorialManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/ui/AccountColorPalette.h"
#include "platform/engine/Clock.h"
#include "study/cards/RandomCard.h"

#include "support/ScenePieces.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

using enum AccountGroup;

// The table's pieces as the scene has them, and a walk-through that tries every kind of step: a first step that would
// draw a card, a card step, two answer steps, the leaderboard and an end.
constexpr auto kFixture = R"(
import QtQuick
import Brimlet.Competitive
import "../study"

Item {
    id: root
    width: 1280; height: 720
    readonly property alias tutorialItem: tutorialItem

    CompetitiveBoard { id: board; anchors.fill: parent; card: card; columnWidth: 402; contentTop: 84; contentBottom: 522 }
    CompetitiveCard { id: card; x: 450; y: 84; width: 380; height: 438; ui: board.ui }
    AnswerGrid { id: grid; x: 64; y: 536; width: 1152; height: 170; cardUI: card.cardUI }
    RoundLeaderboard { id: leaderboard }
    Item {
        id: tutorialItem
        anchors.fill: parent

        CompetitiveOverlayTutorialManager {
            id: tutorial
            stage: root
            panel: overlay.panel
            textItem: overlay.textItem
            pointer: overlay.pointer
            cardUI: card.cardUI
            leaderBoardUI: leaderboard.leaderBoard
            riruZoviTable: grid
            tutorialCards: ["TutorialBrokenWindow"]
            steps: [
                CompetitiveTutorialStep { textKey: "Competitive_Welcome"; showsCard: true; panelPosition: Qt.point(854, 84); panelSize: Qt.size(402, 0) },
                CompetitiveTutorialStep { textKey: "Competitive_DrawCard"; showsCard: true; highlightObjects: [card]; panelPosition: Qt.point(854, 84); panelSize: Qt.size(402, 0) },
                CompetitiveTutorialStep { textKey: "Competitive_ResolveCard"; waitForInteraction: true; highlightObjects: [grid]; panelPosition: Qt.point(854, 84); panelSize: Qt.size(402, 0) },
                CompetitiveTutorialStep { textKey: "Competitive_ResolveCard"; waitForInteraction: true; highlightObjects: [grid]; panelPosition: Qt.point(854, 84); panelSize: Qt.size(402, 0) },
                CompetitiveTutorialStep { textKey: "Competitive_Leaderboard"; showsLeaderboard: true; panelPosition: Qt.point(170, 520); panelSize: Qt.size(940, 0) },
                CompetitiveTutorialStep { textKey: "Competitive_Finish"; panelPosition: Qt.point(854, 84); panelSize: Qt.size(402, 0) }
            ]
        }
        WalkthroughOverlay { id: overlay; walkthrough: tutorial }
    }
}
)";

/// Moves the clock on a frame at a time until the condition holds; false when it has not within `bound`.
bool AdvanceUntil(const std::function<bool()>& condition, Seconds bound = 10s)
{
    for (Seconds passed{}; !condition(); passed += Clock::kFrame) {
        if (passed > bound)
            return false;
        Clock::Instance().Advance(Clock::kFrame);
    }
    return true;
}

// Drives the walk-through as a player would: ShowFixture loads the table, AwaitStep waits for a
// step's panel, then ClickNext or Answer moves on. The order matters, because clicks made while
// the panel moves have no effect.
class CompetitiveTutorial : public ScenePieces {
protected:
    CompetitiveTutorial() : ScenePieces("competitive") {}

    void TearDown() override
    {
        // The request and the network manager are shared by the whole process and would carry over
        // into the next test.
        TutorialLaunchContext::ClearRequest();
        NetworkManagerSingleton::Reset();
        ScenePieces::TearDown();
    }

    /// The table with the walk-through, asked for or not.
    void ShowFixture(bool isRequested)
    {
        // The request has to be settled before the scene is loaded: the walk-through takes it up
        // while loading, and it is already gone when this method returns.
        if (isRequested)
            TutorialLaunchContext::RequestTutorial(MultiplayerMode::Competitive);
        else
            TutorialLaunchContext::ClearRequest();
        _table = ShowQml(kFixture, 1280);
        ASSERT_TRUE(_table);
        _table->setHeight(720);
        _tutorial = _table->findChild<CompetitiveOverlayTutorialManager*>();
        _cardUI = _table->findChild<CompetitiveCardUI*>();
        _leaderBoard = _table->findChild<LeaderBoardUI*>();
        ASSERT_TRUE(_tutorial && _cardUI && _leaderBoard);
    }

    /// Waits until the step on screen has its panel in place.
    void AwaitStep(int step) const
    {
        // The step number changes as soon as a step is left, while the panel is still on its way,
        // so both have to be checked.
        ASSERT_TRUE(AdvanceUntil([&] { return _tutorial->CurrentStep() == step && !_tutorial->IsTransitioning(); }))
            << "step " << step;
    }

    void ClickNext() const { Click(Named(_table, "NotifyCurrentStep")); }

    /// Clicks two answer buttons as a player would, a frame apart.
    void Answer(const char* first, const char* second) const
    {
        for (const char* name : {first, second}) {
            Click(Named(_table, name));
            Clock::Instance().Advance(Clock::kFrame);
        }
    }

    // Qt Quick counts an item as visible only if its parents are too, so this also notices when
    // the grid around a button is hidden.
    bool IsShown(const char* name) const { return Named(_table, name)->isVisible(); }
    QColor HalfColour(const char* half) const { return Named(_table, half)->property("color").value<QColor>(); }
    static QColor Fill(AccountGroup group) { return AccountColorPalette::Instance()->GetBackground(group); }

    QQuickItem* _table = nullptr;
    CompetitiveOverlayTutorialManager* _tutorial = nullptr;
    CompetitiveCardUI* _cardUI = nullptr;
    LeaderBoardUI* _leaderBoard = nullptr;
};

// The flag is static and outlives a match. It is set here to show that loading the table without a
// request clears it.
TEST_F(CompetitiveTutorial, UnaskedItStaysAwayAndAnswersGoToTheHost)
{
    CompetitiveGameManager::IsTutorialMatch = true; // as a tutorial match before this one left it
    ShowFixture(false);
    EXPECT_FALSE(CompetitiveGameManager::IsTutorialMatch);
    EXPECT_FALSE(_tutorial->IsActive());
    EXPECT_FALSE(_table->property("tutorialItem").value<QQuickItem*>()->isVisible());

    CompetitiveRiruZoviSelector* selector = CompetitiveRiruZoviSelector::Instance();
    QSignalSpy answers(selector, &CompetitiveRiruZoviSelector::AnswerSubmitted);
    selector->SetInteractable(true);
    // Two picks make one answer, so the signal comes once.
    Answer("answerAssetsPlus", "answerRevenuePlus");
    EXPECT_EQ(answers.count(), 1);
}

// Steps 0 and 1 are left with the Next button, steps 2 and 3 with an answer. Each answer step is
// tried twice, first while its panel moves, when the grid must be locked, and then with the panel
// in place.
TEST_F(CompetitiveTutorial, CardsComeWithTheStepsMovedOnToAndEachAnswerStepTakesOneAnswerAndRevealsIt)
{
    ShowFixture(true);
    EXPECT_TRUE(CompetitiveGameManager::IsTutorialMatch);
    EXPECT_FALSE(TutorialLaunchContext::IsTutorialRequested(MultiplayerMode::Competitive)) << "taken up";
    CompetitiveRiruZoviSelector* selector = CompetitiveRiruZoviSelector::Instance();
    QSignalSpy toHost(selector, &CompetitiveRiruZoviSelector::AnswerSubmitted);

    AwaitStep(0);
    // The step has showsCard set, yet two seconds later there is still no card, and the index is
    // -1.
    Clock::Instance().Advance(2s);
    EXPECT_FALSE(_cardUI->IsCardShown()) << "the first step draws no card";
    EXPECT_EQ(_tutorial->currentSimulatedCard, -1);

    // A card of three lines, to see which of them the solution takes.
    RandomCard threeLines;
    threeLines.description = "Three lines.";
    // Cash and Advertising go up and Trade Payables goes down. The last line going up is
    // Advertising, so the solution is Expenses and Liabilities; taking the first one would give
    // Assets instead.
    threeLines.transactions = {{AccountCategory::Cash, "Cash", Assets, true},
                               {AccountCategory::TradePayables, "Trade Payables", Liabilities, false},
                               {AccountCategory::Advertising, "Advertising", Expenses, true}};
    // Has to happen before the step that draws the card. The list holds a pointer to the local
    // variable, which must stay in scope while the steps use it.
    _tutorial->tutorialCards = {&threeLines};

    ClickNext();
    Clock::Instance().Advance(Clock::kFrame);
    EXPECT_EQ(_tutorial->CurrentStep(), 1);
    // Tries both ways on during the move, the direct call and the button. If either were let
    // through, the step would no longer be 1.
    _tutorial->AdvanceStep();
    ClickNext();
    EXPECT_EQ(_tutorial->CurrentStep(), 1) << "nothing moves the walk-through on while its panel moves";
    EXPECT_EQ(_tutorial->currentSimulatedCard, 0);
    EXPECT_TRUE(_cardUI->IsCardShown());
    ASSERT_TRUE(AdvanceUntil(
        [&] { return Named(_table, "competitiveDescriptionText")->property("text") == threeLines.description; }));
    // Each line is given an amount of 1000 with the sign of its direction, so Trade Payables,
    // which goes down, becomes -1000.
    const std::vector<ResolvedTransaction> demonstrated{
        {AccountCategory::Cash, "Cash", Assets, 1000},
        {AccountCategory::TradePayables, "Trade Payables", Liabilities, -1000},
        {AccountCategory::Advertising, "Advertising", Expenses, 1000}};
    EXPECT_EQ(_cardUI->RoundLines(), demonstrated);

    // The first answer step follows "Next", the second the first's answer.
    AwaitStep(1);
    ClickNext();
    // The Next button above leads to step 2, and the answer given in the first pass leads to step
    // 3, so the loop itself does not click Next. The checks before AwaitStep need the panel to be
    // still moving, which is why they come right after the step has begun.
    for (const int answerStep : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "answer step " << answerStep);
        Clock::Instance().Advance(Clock::kFrame);
        ASSERT_EQ(_tutorial->CurrentStep(), answerStep);
        EXPECT_FALSE(IsShown("NotifyCurrentStep")) << "an answer step has no way on but the answer";
        // The first pass leaves its own picks behind, so the count is compared with its value just
        // before the clicks and not with 0.
        const int picks = selector->ClickCount();
        Answer("answerRevenuePlus", "answerEquityMinus");
        EXPECT_EQ(selector->ClickCount(), picks) << "no pick while the panel moves";
        EXPECT_FALSE(Named(_table, "answerRevenuePlus")->isEnabled()) << "locked until the panel is in place";

        AwaitStep(answerStep);
        for (const char* button : {"answerAssetsPlus", "answerRevenuePlus", "answerEquityMinus"}) {
            EXPECT_TRUE(IsShown(button)) << button << ": the grid is whole again";
            EXPECT_TRUE(Named(_table, button)->isEnabled()) << button;
        }
        Answer("answerRevenuePlus", "answerEquityMinus");
        // Revenue up and Equity down do not match this card, so a wrong answer is enough to go on.
        EXPECT_EQ(_tutorial->CurrentStep(), answerStep + 1) << "the answer, right or wrong, moves on";
        EXPECT_FALSE(IsShown("answerRevenuePlus"));
        // The halves take the colours of the solution, Expenses on top and Liabilities below,
        // although neither group was picked.
        EXPECT_TRUE(AdvanceUntil([&] {
            return HalfColour("competitiveTopTransaction") == Fill(Expenses) &&
                   HalfColour("competitiveBottomTransaction") == Fill(Liabilities);
        })) << "the last line of each sign gives the solution's groups";
    }
    EXPECT_EQ(toHost.count(), 0) << "the tutorial's answers go to no host";
}

// The demonstration borrows the match's own leaderboard. Id 7 is a player from Init, whose row
// must be away during the step and back after it; the demonstration's rows use ids 0 and 1.
TEST_F(CompetitiveTutorial, TheLeaderboardStepShowsTwoRowsStartsNothingAndGivesTheTableBack)
{
    ShowFixture(true);
    NetworkManagerSingleton::Instance()->UseLocalTransport();
    ASSERT_TRUE(NetworkManagerSingleton::Manager()->StartHost()); // so that the board's continue button shows
    const std::vector<net::ClientId> players{7};
    _leaderBoard->Init(players, std::vector{net::FixedString64("Ada")}, std::vector{2});
    QSignalSpy continued(_leaderBoard, &LeaderBoardUI::ContinueClicked);

    for (int step = 0; step < 4; ++step) {
        AwaitStep(step);
        // Steps 2 and 3 hide the Next button, so only an answer leads on from them.
        if (step >= 2)
            Answer("answerExpensesPlus", "answerAssetsMinus");
        else
            ClickNext();
    }
    AwaitStep(4);
    EXPECT_TRUE(_leaderBoard->Item()->isVisible());
    EXPECT_FALSE(_cardUI->IsCardShown());
    EXPECT_FALSE(IsShown("answerGrid"));
    LeaderUser* player = _leaderBoard->RowOf(0);
    LeaderUser* opponent = _leaderBoard->RowOf(1);
    ASSERT_TRUE(player && opponent);
    EXPECT_FALSE(_leaderBoard->RowOf(7));
    // Waits for the totals on display, 3 against 1. The player's row must then be the higher one,
    // which means the smaller y.
    ASSERT_TRUE(AdvanceUntil([&] { return player->DisplayedScore() == 3 && opponent->DisplayedScore() == 1; }));
    EXPECT_EQ(Named(player->Item(), "leaderName")->property("text"), "Player");
    EXPECT_EQ(Named(opponent->Item(), "leaderName")->property("text"), "Opponent");
    EXPECT_LT(player->Item()->y(), opponent->Item()->y());

    QQuickItem* continueButton = Named(_table, "continueButton");
    ASSERT_TRUE(continueButton->isVisible());
    // Raises the button's signal directly, so the check does not depend on whether a mouse click
    // could reach the button under the overlay.
    QMetaObject::invokeMethod(continueButton, "clicked");
    EXPECT_EQ(continued.count(), 0) << "the demonstration asks for no round";

    ClickNext();
    Clock::Instance().Advance(Clock::kFrame);
    EXPECT_FALSE(_leaderBoard->Item()->isVisible());
    EXPECT_TRUE(_cardUI->IsCardShown());
    EXPECT_TRUE(IsShown("answerGrid"));
    EXPECT_TRUE(_leaderBoard->RowOf(7)) << "the players' own rows are back";
    EXPECT_FALSE(_leaderBoard->RowOf(1));
}

TEST_F(CompetitiveTutorial, WithoutAMatchTheEndGoesBackToTheMenuAndItsMusic)
{
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    // The clip set at the start stands for the menu's music. It has to be read before ChangeMusic
    // replaces it, as the end is compared with it.
    const AudioClip menuMusic = audio->MusicSource().Clip();
    audio->ChangeMusic("Quiz");
    ShowFixture(true);
    // Created before the steps, because the load can begin as soon as the last one is left.
    QSignalSpy loaded(&SceneManager::Instance(), &SceneManager::SceneLoaded);

    // Six steps, 0 to 5; the click on Next in step 5 ends the walk-through.
    for (int step = 0; step < 6; ++step) {
        AwaitStep(step);
        if (step == 2 || step == 3)
            Answer("answerExpensesPlus", "answerAssetsMinus");
        else
            ClickNext();
    }
    // The overlay and the music are checked before the wait for the menu, so both must have
    // changed without waiting for the new scene.
    EXPECT_FALSE(_tutorial->IsActive());
    EXPECT_FALSE(_table->property("tutorialItem").value<QQuickItem*>()->isVisible());
    EXPECT_EQ(audio->MusicSource().Clip(), menuMusic);
    ASSERT_TRUE(AdvanceUntil([&] { return !loaded.isEmpty(); }));
    EXPECT_EQ(loaded.first().first().toString(), SceneNames::MainMenu);
}

} // namespace
} // namespace brimlet
