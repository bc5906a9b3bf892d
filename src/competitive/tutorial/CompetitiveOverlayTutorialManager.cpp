/*
 * Plays the tutorial of a competitive match as a walkthrough laid over the match's own table. At
 * creation it takes up the launch request and marks the match as a tutorial or an ordinary one; at
 * start it holds the match, locks the answer grid and begins the steps. Each step entered may draw
 * the next demonstration card or show a made-up leaderboard, and a step that waits for an answer
 * opens the grid once it is ready. An answer moves the walkthrough on and reveals the card it was
 * given for. The end hands the table back to the match, or returns to the main menu when there is
 * none.
 */
#include "competitive/tutorial/CompetitiveOverlayTutorialManager.h"

#include "competitive/board/CompetitiveRiruZoviSelector.h"
#include "competitive/rounds/CompetitiveGameManager.h"
#include "competitive/tutorial/CompetitiveTutorialStep.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/SceneNames.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "platform/engine/Items.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "study/cards/RandomCard.h"
#include "study/match/StudyContent.h"

#include <optional>

namespace brimlet {

namespace {

const auto kMissingCard =
    QStringLiteral("[Tutorial] tutorialCards entry is missing or has no transactions assigned in the Inspector.");

bool HasLines(const RandomCard* card)
{
    return card && !card->transactions.empty();
}

// Null for a step of another type: such a step shows neither a card nor the leaderboard, but can
// still wait for an answer.
CompetitiveTutorialStep* AsTutorialStep(WalkthroughStep& step)
{
    return qobject_cast<CompetitiveTutorialStep*>(&step);
}

/// Locks or unlocks the answer grid, and at an unlock gives it back all its buttons, unpicked.
void OpenGrid(bool isOpen)
{
    CompetitiveRiruZoviSelector* selector = CompetitiveRiruZoviSelector::Instance();
    if (!selector)
        return;
    // The picks are cleared while the grid is still locked, so it opens already empty.
    if (isOpen)
        selector->ResetSelections();
    selector->SetInteractable(isOpen);
}

} // namespace

CompetitiveOverlayTutorialManager::CompetitiveOverlayTutorialManager() : Walkthrough(TutorialMotion) {}

void CompetitiveOverlayTutorialManager::SetTutorialCardNames(const QStringList& names)
{
    _tutorialCardNames = names;
    tutorialCards.clear();
    // One entry goes in for each name whatever the lookup finds, so an index means the same in
    // both lists. A missing card is caught later by HasLines.
    for (const QString& name : names)
        tutorialCards.push_back(StudyContent::Shared().Cards().Find<RandomCard>(name));
}

bool CompetitiveOverlayTutorialManager::IndexesCard(int index) const
{
    return index >= 0 && index < static_cast<int>(tutorialCards.size());
}

void CompetitiveOverlayTutorialManager::OnCreate()
{
    Walkthrough::OnCreate();
    if (!TutorialLaunchContext::IsTutorialRequested(MultiplayerMode::Competitive)) {
        // The flag is static and outlives the scene, so an ordinary match must clear what an
        // earlier tutorial set.
        CompetitiveGameManager::IsTutorialMatch = false;
        SetVisible(Item(), false);
        return;
    }
    // The request is used up here, so that the scene opened again without a new one is an ordinary
    // match. From now on IsTutorialMatch carries the answer.
    TutorialLaunchContext::ClearRequest();
    CompetitiveGameManager::IsTutorialMatch = true;
}

void CompetitiveOverlayTutorialManager::OnStart()
{
    if (Steps().isEmpty()) {
        Log::Error("[Tutorial] steps is empty - populate it in the Inspector.");
        SetVisible(Item(), false);
        return;
    }
    if (CompetitiveGameManager* rounds = CompetitiveGameManager::Instance())
        rounds->SetTutorialBlocking(true);
    if (cardUI)
        cardUI->HideCardImmediately();
    if (CompetitiveRiruZoviSelector* selector = CompetitiveRiruZoviSelector::Instance()) {
        selector->SetInteractable(false);
        selector->SetTutorial(this);
    }
    // Step 0 is shown without its card: a card comes only with a step that is moved on to.
    Begin(Steps());
}

void CompetitiveOverlayTutorialManager::AdvanceStep()
{
    if (!CanAdvance())
        return;
    AdvanceStepCore();
}

void CompetitiveOverlayTutorialManager::OnStepEntered(int index, WalkthroughStep& step)
{
    if (!property("panel").value<QQuickItem*>())
        Log::Error("[Tutorial] tutorialPanel is missing in the Inspector!");
    if (!property("textItem").value<QObject*>())
        Log::Error("[Tutorial] tutorialText is missing in the Inspector!");

    const CompetitiveTutorialStep* tutorialStep = AsTutorialStep(step);
    if (tutorialStep && tutorialStep->showsLeaderboard) {
        ShowDemonstrationLeaderboard();
        // Read before the card is hidden, since OnStepLeft brings the card back only if it was out
        // at this point.
        _wasCardShown = cardUI && cardUI->IsCardShown();
        if (cardUI)
            cardUI->HideCardImmediately();
        SetVisible(riruZoviTable, false);
    }
    // Also a step that waits for an answer keeps the grid locked until its panel has arrived: an answer given while
    // the step could not yet be left would leave neither the grid nor a way on.
    OpenGrid(false);

    if (index > 0 && tutorialStep && tutorialStep->showsCard && cardUI) {
        // The count goes up even when no card is left. With two cards, a count of 2 fails
        // IndexesCard, so nothing is drawn and an answer reveals nothing.
        ++currentSimulatedCard;
        AnnounceState();
        if (IndexesCard(currentSimulatedCard)) {
            // A draw still waiting for its flip would otherwise turn up the earlier card over this
            // one.
            _drawing.Stop();
            _drawing = StartRoutine(DrawDemonstrationCard(tutorialCards[currentSimulatedCard]));
        }
    }
}

void CompetitiveOverlayTutorialManager::OnStepReady(int, WalkthroughStep& step)
{
    if (step.waitForInteraction)
        OpenGrid(true);
}

void CompetitiveOverlayTutorialManager::OnStepLeft(int, WalkthroughStep& step)
{
    // Locks the grid on the way out, before the next step is entered, so a second answer cannot
    // come in between the two.
    if (step.waitForInteraction)
        OpenGrid(false);
    const CompetitiveTutorialStep* tutorialStep = AsTutorialStep(step);
    if (!tutorialStep || !tutorialStep->showsLeaderboard)
        return;
    if (leaderBoardUI)
        leaderBoardUI->EndDemonstration();
    SetVisible(riruZoviTable, true);
    if (_wasCardShown && cardUI)
        cardUI->ShowCardImmediately();
}

Routine CompetitiveOverlayTutorialManager::DrawDemonstrationCard(const RandomCard* card)
{
    // Kept outside the routine so that an answer given during the flip delay can stop the routine
    // and still show this card.
    _cardBeingDrawn = card;
    if (cardUI)
        cardUI->ShowBlankCard();
    co_await Wait(kCardFlipDelay);
    ShowDemonstrationCard(std::exchange(_cardBeingDrawn, nullptr));
}

void CompetitiveOverlayTutorialManager::ShowDemonstrationCard(const RandomCard* card)
{
    if (!HasLines(card)) {
        Log::Error(kMissingCard);
        return;
    }
    // Every line is worked out with the same fixed amount, so the demonstration card shows the
    // same figures each time.
    std::vector<ResolvedTransaction> lines;
    lines.reserve(card->transactions.size());
    for (const CardTransaction& line : card->transactions)
        lines.push_back(line.Resolve(kDemonstrationAmount));
    if (cardUI)
        cardUI->ShowDescriptionOnly(*card, lines);
}

void CompetitiveOverlayTutorialManager::OnTutorialAnswerSubmitted()
{
    // A step that waits for an answer gives the grid back, unpicked, once its panel has arrived.
    if (!CanAdvance() || !WaitsForInteraction())
        return;
    // The card answered is the one drawn before the next step, which may draw another.
    const int answered = currentSimulatedCard;
    // The answer came before the card had turned. The wait is stopped and the front shown at once;
    // otherwise the routine would later draw the plain front over the reveal.
    if (_drawing.IsRunning()) {
        _drawing.Stop();
        ShowDemonstrationCard(std::exchange(_cardBeingDrawn, nullptr));
    }
    AdvanceStep();
    if (cardUI && IndexesCard(answered))
        RevealDemonstrationCard(tutorialCards[answered]);
}

// Uses cardUI unchecked, so the caller must have tested it. A sign that no line has stays empty,
// and a card without lines is logged and revealed with both empty. Lines of plus A, minus B, plus
// C give C as the positive group and B as the negative.
void CompetitiveOverlayTutorialManager::RevealDemonstrationCard(const RandomCard* card)
{
    std::optional<AccountGroup> positive;
    std::optional<AccountGroup> negative;
    if (HasLines(card)) {
        // The last line of each sign gives that sign's group.
        for (const CardTransaction& line : card->transactions)
            (line.isPositive ? positive : negative) = line.group;
    } else {
        Log::Error(kMissingCard);
    }
    cardUI->ShowReveal(positive, negative);
}

void CompetitiveOverlayTutorialManager::ShowDemonstrationLeaderboard()
{
    if (!leaderBoardUI)
        return;
    // The lists run in parallel: entry 0 is the learner, with 3 points and a right answer, and
    // entry 1 the opponent, with 1 point and a wrong one. The ids stand for no connected clients.
    const std::vector<net::ClientId> ids{0, 1};
    const std::vector<net::FixedString64> names{
        net::FixedString64(LocalizationManager::GetString(GameStrings::DefaultPlayerName)),
        net::FixedString64(LocalizationManager::GetString(GameStrings::OpponentLabel))};
    const std::vector<int> avatars{0, 1};
    const std::vector<int> scores{3, 1};
    leaderBoardUI->ShowDemonstration(ids, names, avatars, scores, {true, false});
}

void CompetitiveOverlayTutorialManager::OnEnded()
{
    SetVisible(Item(), false);
    TutorialLaunchContext::ClearRequest();

    CompetitiveGameManager* rounds = CompetitiveGameManager::Instance();
    // Without a spawned manager there is no match to go on with, so the table is left for the
    // menu.
    if (!rounds || !rounds->IsSpawned()) {
        ReturnToMainMenu();
        return;
    }
    // Lifts the hold that OnStart put on the match.
    if (rounds->IsServer())
        rounds->SetTutorialBlocking(false);
    // The steps may have left the grid locked and a leaderboard step may have hidden the table, so
    // both are restored whatever step came last. The picks are not reset here.
    if (CompetitiveRiruZoviSelector* selector = CompetitiveRiruZoviSelector::Instance())
        selector->SetInteractable(true);
    SetVisible(riruZoviTable, true);
}

void CompetitiveOverlayTutorialManager::ReturnToMainMenu()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->BackToPreviousMusic();
    CoffeeBeanTransition::GoTo(SceneNames::MainMenu);
}

} // namespace brimlet
