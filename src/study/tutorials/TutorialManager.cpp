/*
 * Ties the step machine to the match. At the start the manager registers itself as the match's
 * tutorial, and each advance makes the draw available again. The card for a step comes from the
 * player's funding cards, at the position that InitialFundingStep gives. The end takes the
 * registration back and then splits on useMultiplayerSteps: the first run carries on as the
 * player's own game, the other goes to the main menu.
 */
#include "study/tutorials/TutorialManager.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/reporting/UsageEvent.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "platform/engine/Preferences.h"
#include "study/cards/BaseCard.h"

namespace brimlet {

namespace {

/// The lines that the player's last card booked, as its pop-up shows them.
std::vector<ResolvedTransaction> LinesOfLastCard(const Player& player)
{
    std::vector<ResolvedTransaction> lines;
    if (player.StatementHistory().empty())
        return lines;
    const TransactionStatement& last = player.StatementHistory().back();
    // Top goes before Bottom, and a side that is unset or empty adds nothing, so the pop-up gets
    // two lines at most.
    for (const auto& entry : {last.Top, last.Bottom})
        if (entry && !entry->IsEmpty())
            lines.push_back({entry->Category, entry->Label, entry->Group, entry->Value});
    return lines;
}

} // namespace

Player* TutorialManager::CurrentPlayer()
{
    GameManager* match = GameManager::Instance();
    return match ? match->CurrentPlayer() : nullptr;
}

const BaseCard* TutorialManager::GetNextTutorialCard() const
{
    const TutorialStep* step = ActiveStep(CurrentStep());
    const Player* player = CurrentPlayer();
    if (!step || !step->showsCard || !player)
        return nullptr;
    // With three funding cards, positions 0 to 2 give a card and 3 gives null: the cards are used
    // up.
    const auto position = static_cast<std::size_t>(player->InitialFundingStep);
    return position < player->initialFundingCards.size() ? player->initialFundingCards[position] : nullptr;
}

void TutorialManager::PrepareRestart()
{
    // StudyTutorialBootstrap clears the request as it starts the tutorial, so a restart has to ask
    // for it again.
    if (useMultiplayerSteps)
        TutorialLaunchContext::RequestTutorial(MultiplayerMode::Study);
}

void TutorialManager::OnTutorialStarting()
{
    if (GameManager* match = GameManager::Instance())
        match->SetTutorial(this);
    TutorialStartedEvent().Record();
}

void TutorialManager::AdvanceStep()
{
    // Checked before the turn is touched: a call during a transition must leave the draw as it is,
    // and not only the step.
    if (IsTransitioning())
        return;
    // Each step may ask for a card of its own, whatever the step before did with the turn.
    if (GameManager* match = GameManager::Instance(); match && match->CurrentPlayer()) {
        match->CurrentPhase = TurnPhase::WaitingForDraw;
        match->CurrentPlayer()->SetHasDrawnCardValue(false);
        match->CurrentPlayer()->SetDrawCardButton(true);
    }
    AdvanceStepCore();
}

void TutorialManager::EndTutorial()
{
    GameManager* match = GameManager::Instance();
    if (match)
        match->SetTutorial(nullptr);
    Player* player = CurrentPlayer();
    if (AudioManager* audio = AudioManager::Instance())
        audio->BackToPreviousMusic();
    if (!useMultiplayerSteps) {
        // The game under the tutorial is the player's own from here on.
        if (match)
            match->BeginOwnGame(player);
        else if (player)
            player->IsInTutorial = false;
        Preferences::Instance().SetInt(PlayerPrefsKeys::FirstTime, 1);
        Preferences::Instance().Save();
        // The first run stays at the table; the request and the change of scene below concern only
        // the tutorial from the menu.
        return;
    }
    if (player)
        player->IsInTutorial = false;
    TutorialLaunchContext::ClearRequest();
    CoffeeBeanTransition::GoTo(SceneNames::MainMenu);
}

void TutorialManager::OnSimulateOpponentTurn(const TutorialStep&)
{
    const Player* player = CurrentPlayer();
    if (!player || !Table() || player->InitialFundingStep < 1)
        return;
    // One position behind the card that GetNextTutorialCard would give: at InitialFundingStep 2
    // the pop-up shows the card at index 1. The check for values below 1 keeps the subtraction
    // from going negative.
    const auto position = static_cast<std::size_t>(player->InitialFundingStep - 1);
    if (position >= player->initialFundingCards.size())
        return;
    Table()->ShowOpponentCardPopup(*player->initialFundingCards[position], SimulatedOpponentId,
                                   LinesOfLastCard(*player));
}

void TutorialManager::OnEndSimulateOpponentTurn(const TutorialStep&)
{
    if (Table())
        Table()->DismissOpponentPopup();
}

void TutorialManager::OnDestroy()
{
    // The match was given a plain pointer to this object, so it has to let go of it here too, for
    // a tutorial that is destroyed before it reaches EndTutorial.
    if (GameManager* match = GameManager::Instance())
        match->SetTutorial(nullptr);
    TutorialStepRunner::OnDestroy();
}

} // namespace brimlet
