// The saved state of a Study game played alone: the match, its one player, the player's books and history. It is
// written as one pretty-printed JSON object whose members have the names of these fields, in this order, with the
// enumerations as their numbers. Reading checks the whole text before it gives a record back.

#pragma once

#include "foundation/config/Enumerations.h"
#include "study/accounting/TransactionStatement.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brimlet {

struct BaseCard;

/// A follow-up card that the player is still due to draw.
struct SavedFollowUp {
    bool operator==(const SavedFollowUp&) const = default;

    QString cardId;
    int dueAtCardCount = 0; ///< The count of this year's cards at which it becomes due.
};

/// One account row of the table, with the total that it shows.
struct SavedAccountEntry {
    bool operator==(const SavedAccountEntry&) const = default;

    AccountCategory category = AccountCategory::Cash;
    QString label; ///< As shown, or the account's member name when the row shows none.
    int value = 0;
    AccountGroup group = AccountGroup::Revenue;
};

struct SaveGameData {
    bool operator==(const SaveGameData&) const = default;

    /// Pretty-printed, members in the order of the fields.
    QByteArray ToJson() const;

    /// Nothing for text that is not a whole, sound record: every member present with its type, every enumeration a
    /// member, every count within its range. `problem` then names the member and what is wrong with it.
    static std::optional<SaveGameData> FromJson(const QByteArray& json, QString* problem = nullptr);

    /// Card ids that `findCardById` does not know count as none: the drawn card is forgotten, so the turn starts with
    /// a draw, and such follow-ups are dropped.
    void ForgetUnknownCards(const std::function<const BaseCard*(const QString&)>& findCardById);

    QString appVersion;
    int maxNormalCardsPerPlayer = 15; ///< At least 1.
    int maxDeckRounds = 4;            ///< At least 1.
    bool showInitialBubble = true;
    int currentRound = 0; ///< At least 0, as are all counts below.
    TurnPhase currentPhase = TurnPhase::WaitingForDraw;
    bool gameEnded = false;
    QString activeStoryGraphId;    ///< Empty when no story runs.
    int activeStoryNodeIndex = -1; ///< −1 when no story runs; at least −1.
    /// The stories that this game has finished. Missing from the text of an older game, which then takes those that the
    /// preferences hold.
    std::optional<std::vector<QString>> completedStories;
    bool depreciationDrawn = false;
    QString playerName;
    int avatarIndex = 0; ///< The avatar that the player chose.
    int normalCardsDrawn = 0;
    int deckRound = 0;
    bool isFinishedByCardLimit = false;
    bool isEliminated = false;
    int initialFundingStep = 0;
    std::vector<TransactionStatement> statementHistory; ///< Oldest first.
    QString lastDrawnCardId;                            ///< Empty once the turn has ended.
    /// Whether that card is in the books and the history. Missing from the text of an older game, which then guesses it
    /// from the count of statements.
    std::optional<bool> lastDrawnCardBooked;
    std::vector<QString> drawnUniqueCardIds;     ///< May be missing from the text; then empty.
    std::vector<SavedFollowUp> pendingFollowUps; ///< In the order they were scheduled.
    int financeRevenue = 0;
    int financeAssets = 0;
    int financeExpenses = 0;
    int financeLiabilities = 0;
    int financeEquity = 0;
    int financeCash = 0;
    std::vector<SavedAccountEntry> financeAccountEntries; ///< Group by group from Revenue to Equity, as shown.
    int financeAccumulatedProfit = 0;
    int financeDeferredIncomeBalance = 0;
    int financeProductRepaymentBalance = 0;
};

} // namespace brimlet
