/*
 * Moves a running solo game into a SaveGameData and back again. Saving collects the state from the
 * GameManager, its current player, the story and the books, and hands it to the game's save slot.
 * Loading reads the slot, drops a record that cannot be resumed, and applies the rest in a fixed
 * order: preferences, match, story, player, books, view and last the card in play. Both ways give
 * up quietly when the game has no slot, and both log a std::exception instead of passing it on.
 */
#include "study/save/SaveGameManager.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "study/accounting/FinanceDisplay.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/BaseCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/save/SaveFile.h"
#include "study/stories/StoryProgress.h"
#include "study/stories/StoryRunner.h"

#include <QCoreApplication>

namespace brimlet {

namespace {

constexpr AccountGroup kGroupOrder[] = {AccountGroup::Revenue, AccountGroup::Assets, AccountGroup::Expenses,
                                        AccountGroup::Liabilities, AccountGroup::Equity};

/// The rows of the table as the books define them, so that a game left in the middle of an animation stores no
/// half-counted row, and in the order the table shows them.
std::vector<SavedAccountEntry> AccountEntries(const PlayerFinanceManager& books)
{
    std::vector<SavedAccountEntry> entries;
    // Goes through the whole account order once for each group, so the rows come out grouped but
    // keep the books' order within a group. With A in Assets, B in Revenue and C in Assets, the
    // result is B, A, C. An account without a recorded group is skipped.
    for (const AccountGroup group : kGroupOrder) {
        for (const AccountCategory category : books.AccountOrder()) {
            const auto recorded = books.CategoryGroups().find(category);
            if (recorded != books.CategoryGroups().end() && recorded->second == group)
                entries.push_back(
                    {category, PlayerFinanceManager::RowLabel(category), books.CategoryTotal(category), group});
        }
    }
    return entries;
}

} // namespace

bool SaveGameManager::SaveExists()
{
    return SaveFile().Exists();
}

void SaveGameManager::DeleteSave()
{
    DeleteSave(SaveFile());
}

void SaveGameManager::DeleteSave(const SaveFile& slot)
{
    // The result is dropped: SaveFile has logged a failure by then, and callers get no sign of it.
    slot.Delete();
}

std::optional<SaveGameData> SaveGameManager::Collect(GameManager& gameManager)
{
    Player* player = gameManager.CurrentPlayer();
    // Only an offline game that is still running, outside the tutorial, is worth a record. The
    // null test must come before IsInTutorial, which reads through the pointer.
    if (!gameManager.IsOffline() || gameManager.OpensWithTutorial() || gameManager.GameEnded || !player ||
        player->IsInTutorial)
        return std::nullopt;
    // A money card whose face was not shown yet is booked now, so that the resumed game shows it as played.
    player->SettleCard();
    // Asked a second time because settling the card changes the game and may have ended it.
    // Collecting is therefore not a pure read, which is why it takes a GameManager that it can
    // change.
    if (gameManager.GameEnded)
        return std::nullopt;

    SaveGameData data;
    data.appVersion = QCoreApplication::applicationVersion();
    data.maxNormalCardsPerPlayer = player->MaxNormalCardsPerPlayer();
    data.maxDeckRounds = player->MaxDeckRounds();
    data.showInitialBubble = gameManager.Prefs().GetInt(PlayerPrefsKeys::ShowInitialBubble, 1) == 1;
    data.currentRound = gameManager.CurrentRound();
    data.currentPhase = gameManager.CurrentPhase;
    data.gameEnded = gameManager.GameEnded;
    // Both the graph and the node are needed. Otherwise the defaults stay, an empty id and −1,
    // which Apply() reads as no story running.
    if (const StoryRunner& story = player->Story(); story.CurrentGraph() && story.CurrentNodeIndex()) {
        data.activeStoryGraphId = story.CurrentGraph()->storyId;
        data.activeStoryNodeIndex = static_cast<int>(*story.CurrentNodeIndex());
    }
    // emplace() sets the optional even when no story is finished. The file then holds an empty
    // list, and loading does not fall back on the preferences.
    data.completedStories.emplace(player->CompletedStories.begin(), player->CompletedStories.end());
    data.depreciationDrawn = player->DepreciationDrawn;
    data.playerName = player->DisplayName();
    if (data.playerName.isEmpty())
        data.playerName = gameManager.Prefs().GetString(PlayerPrefsKeys::PlayerName, QStringLiteral("Player"));
    data.avatarIndex = player->LocalAvatar();
    data.normalCardsDrawn = player->NormalCardsDrawnValue();
    data.deckRound = player->DeckRoundValue();
    data.isFinishedByCardLimit = player->IsFinishedByCardLimitValue();
    data.isEliminated = player->IsEliminatedValue();
    data.initialFundingStep = player->InitialFundingStep;
    data.statementHistory = player->StatementHistory();
    data.lastDrawnCardId = player->LastDrawnCardId;
    // With no card in play nothing is left to book, so that counts as booked as well.
    data.lastDrawnCardBooked = !player->CardInPlay() || player->IsCardSettled();
    data.drawnUniqueCardIds.assign(player->DrawnUniqueCardIds.begin(), player->DrawnUniqueCardIds.end());
    for (const Player::PendingFollowUpCard& followUp : player->PendingFollowUps()) {
        // A follow-up without a card has no id to be found by later, so it is left out.
        if (followUp.card)
            data.pendingFollowUps.push_back({followUp.card->cardId(), followUp.dueAtCardCount});
    }
    // A player without books leaves the amounts at 0 and the rows empty, and loading restores them
    // as such.
    if (const PlayerFinanceManager* books = player->Finance()) {
        data.financeRevenue = books->Revenue();
        data.financeAssets = books->Assets();
        data.financeExpenses = books->Expenses();
        data.financeLiabilities = books->Liabilities();
        data.financeEquity = books->Equity();
        data.financeCash = books->Cash();
        data.financeAccountEntries = AccountEntries(*books);
        data.financeAccumulatedProfit = books->AccumulatedProfit();
        data.financeDeferredIncomeBalance = books->DeferredIncomeBalance();
        data.financeProductRepaymentBalance = books->ProductRepaymentBalance();
    }
    return data;
}

void SaveGameManager::SaveGame(GameManager* gameManager)
{
    if (!gameManager)
        return;
    const SaveFile* slot = gameManager->SaveSlot();
    if (!slot)
        return;
    try {
        // When Collect() gives nothing, the slot is not touched, so an earlier save stays as it
        // was.
        if (const auto data = Collect(*gameManager))
            slot->Write(*data);
    } catch (const std::exception& failure) {
        Log::Error(QStringLiteral("[SaveGameManager] Failed to save game progress: %1").arg(failure.what()));
    }
}

bool SaveGameManager::LoadGame(GameManager* gameManager)
{
    if (!gameManager || !gameManager->IsOffline())
        return false;
    const SaveFile* slot = gameManager->SaveSlot();
    if (!slot || !slot->Exists())
        return false;
    try {
        std::optional<SaveGameData> data = slot->Read();
        if (!data)
            return false; // already logged, naming what is wrong
        // A record from a different application version or of an ended game is deleted, so it is
        // not offered again. A file that could not be read took the return above and stays on
        // disk.
        if (data->appVersion != QCoreApplication::applicationVersion() || data->gameEnded) {
            slot->Delete();
            return false;
        }
        return Apply(*gameManager, std::move(*data));
    } catch (const std::exception& failure) {
        Log::Error(QStringLiteral("[SaveGameManager] Failed to load game progress: %1").arg(failure.what()));
        return false;
    }
}

bool SaveGameManager::Apply(GameManager& gameManager, SaveGameData data)
{
    // Has to run before lastDrawnCardId is used: the phase below, the player's state and the
    // resumed card all depend on whether it is empty.
    data.ForgetUnknownCards([&](const QString& id) { return gameManager.FindCardById(id); });

    Preferences& preferences = gameManager.Prefs();
    // The limits of the saved game replace those in the preferences. This comes before the
    // player's settings cache is invalidated, so that what the player reads afterwards are the
    // saved limits.
    preferences.SetInt(PlayerPrefsKeys::CustomCardsPerYear, data.maxNormalCardsPerPlayer);
    preferences.SetInt(PlayerPrefsKeys::CustomRoundsCount, data.maxDeckRounds);
    preferences.SetInt(PlayerPrefsKeys::ShowInitialBubble, data.showInitialBubble ? 1 : 0);
    preferences.Save();

    // Without a drawn card the saved phase no longer fits, so the turn goes back to waiting for a
    // draw.
    gameManager.RestoreSavedState(
        data.currentRound, data.lastDrawnCardId.isEmpty() ? TurnPhase::WaitingForDraw : data.currentPhase, false);

    const std::vector<Player*> players = gameManager.AllPlayers();
    if (players.empty()) {
        Log::Error("[SaveGameManager] No player spawned to restore state into.");
        return false;
    }
    Player& player = *players.front();
    player.InvalidateSettingsCache();

    StoryRunner& story = player.Story();
    if (data.activeStoryGraphId.isEmpty() || data.activeStoryNodeIndex < 0) {
        // A story is restored only at a node that its graph has: with 5 nodes the index may be 0
        // to 4. The cast keeps the comparison signed, and the branch above has already taken the
        // negative values.
        story.EndScenario();
    } else if (const StoryGraph* graph = FindStory(gameManager.AllStoryGraphs(), data.activeStoryGraphId);
               graph && data.activeStoryNodeIndex < static_cast<int>(graph->nodes.size())) {
        story.RestoreState(*graph, static_cast<std::size_t>(data.activeStoryNodeIndex));
    }

    player.DepreciationDrawn = data.depreciationDrawn;
    player.CompletedStories.clear();
    // A list in the file wins over the preferences, even an empty one, and is passed on to
    // StoryProgress. Only a file without the list takes the finished stories from there.
    if (data.completedStories) {
        player.CompletedStories.insert(data.completedStories->begin(), data.completedStories->end());
        StoryProgress::Restore(StoryIds(gameManager.AllStoryGraphs()), player.CompletedStories, preferences);
    } else {
        for (const StoryGraph& graph : gameManager.AllStoryGraphs()) {
            if (StoryProgress::IsCompleted(graph.storyId))
                player.CompletedStories.insert(graph.storyId);
        }
    }

    // An older file does not say; each statement then stood for one round, until a card was dropped on a resume.
    const bool cardSettled =
        data.lastDrawnCardBooked.value_or(static_cast<int>(data.statementHistory.size()) >= data.currentRound);
    player.RestoreSavedState(data.playerName, data.avatarIndex, data.normalCardsDrawn, data.deckRound,
                             data.isFinishedByCardLimit, data.isEliminated, data.initialFundingStep,
                             std::move(data.statementHistory), data.lastDrawnCardId);
    player.DrawnUniqueCardIds = StorySet(data.drawnUniqueCardIds.begin(), data.drawnUniqueCardIds.end());
    player.PendingFollowUps().clear();
    for (const SavedFollowUp& followUp : data.pendingFollowUps) {
        // The file holds ids while the player holds pointers to cards, so each one is looked up
        // again.
        if (const BaseCard* card = gameManager.FindCardById(followUp.cardId))
            player.PendingFollowUps().push_back({card, followUp.dueAtCardCount});
    }

    PlayerFinanceManager& books = player.EnsureFinance();
    // Clears the books before the saved amounts go in; any later it would wipe them.
    books.Reset();
    books.SetRevenue(data.financeRevenue);
    books.SetAssets(data.financeAssets);
    books.SetExpenses(data.financeExpenses);
    books.SetLiabilities(data.financeLiabilities);
    books.SetEquity(data.financeEquity);
    books.SetCash(data.financeCash);
    books.SetAccumulatedProfit(data.financeAccumulatedProfit);
    books.SetDeferredIncomeBalance(data.financeDeferredIncomeBalance);
    books.SetProductRepaymentBalance(data.financeProductRepaymentBalance);
    for (const SavedAccountEntry& entry : data.financeAccountEntries) {
        // The total and the group are restored for every row, whether or not there is a display.
        // The display is optional and gets the same figures.
        books.SetCategoryTotal(entry.category, entry.value);
        books.SetCategoryGroup(entry.category, entry.group);
        if (FinanceDisplay* display = books.UI())
            // Named in the language of now: the saved name is in the language of the game that saved it.
            display->AddOrUpdateEntry(entry.category, PlayerFinanceManager::RowLabel(entry.category), entry.value,
                                      entry.group);
    }

    // Comes after the player and the books are complete, and reads from them. The history in
    // `data` has been moved away by now, so it must come from the player.
    if (PlayerView* view = player.View()) {
        view->UpdateFinanceUI(books);
        view->RenderStatementHistory(player.StatementHistory());
        view->UpdateCardCounter(player.NormalCardsDrawnValue(), player.MaxNormalCardsPerPlayer());
        view->UpdateCurrentYear(player.DeckRoundValue(), player.MaxDeckRounds());
    }
    // The card comes last, when the books, the history and the view it plays on are in place. The
    // phase becomes CardDrawn whatever the file said, and cardSettled tells the player whether the
    // card has already been booked.
    if (!data.lastDrawnCardId.isEmpty()) {
        if (const BaseCard* card = gameManager.FindCardById(data.lastDrawnCardId)) {
            gameManager.CurrentPhase = TurnPhase::CardDrawn;
            player.ResumeCard(*card, cardSettled);
        }
    }
    return true;
}

} // namespace brimlet
