// What the rules of a competitive match ask of the screen. The round manager reaches the card, the answer grid, the
// leaderboard, the podium and the result sounds through this alone, so a whole match runs without a window; the
// competitive table implements it, and tests record it. Every operation has a default that does nothing.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/net/Wire.h"

#include <QString>

#include <optional>
#include <span>

namespace brimlet {

struct RandomCard;

/// One line of a round's card as the host sends it: the amount is signed.
struct RoundLine {
    AccountCategory category = AccountCategory::Cash;
    QString label; ///< In English; translated when it is shown.
    int amount = 0;
    AccountGroup group = AccountGroup::Revenue;

    bool operator==(const RoundLine&) const = default;
};

/// One player as the host lists them, in the session's order.
struct RoundPlayer {
    net::ClientId id = 0;
    QString name;
    int avatarIndex = 0;
    int score = 0;
    bool isCorrect = false; ///< In the round just played.

    bool operator==(const RoundPlayer&) const = default;
};

class RoundView {
public:
    virtual ~RoundView() = default;

    // The card.
    virtual void ShowBlankCard() {}
    virtual void ShowDescriptionOnly(const RandomCard& card, std::span<const RoundLine> lines)
    {
        (void)card, (void)lines;
    }
    virtual void ShowReveal(std::optional<AccountGroup> top, std::optional<AccountGroup> bottom)
    {
        (void)top, (void)bottom;
    }

    // The answer grid.
    virtual void ResetSelections() {}
    virtual void SetGridInteractable(bool interactable) { (void)interactable; }

    // Between the rounds and after the last.
    virtual void InitLeaderboard(std::span<const RoundPlayer> players) { (void)players; }
    virtual void UpdateLeaderboard(std::span<const RoundPlayer> players, int currentRound, int totalRounds)
    {
        (void)players, (void)currentRound, (void)totalRounds;
    }
    virtual void HideLeaderboard() {}
    virtual void ShowResults(std::span<const RoundPlayer> players) { (void)players; }

    /// Another player of the match has gone from it, or is back in its seat; `player` is its id in the lists.
    virtual void ShowPresence(net::ClientId player, const QString& name, bool isConnected)
    {
        (void)player, (void)name, (void)isConnected;
    }

    /// This device's own result of a round.
    virtual void PlayResult(bool isCorrect) { (void)isCorrect; }
};

} // namespace brimlet
