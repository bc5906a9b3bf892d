// The moves at a Study table alone, in the order a player looks for them, and the one a player would make next.

#pragma once

#include "driver/DrivenGame.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace brimlet {

inline const QStringList kAloneMoves{"closePopupButton", "yesChoiceButton", "noChoiceButton", "drawCardButton",
                                     "NotifyCurrentStep"};

/// The first of those moves that a click would make now; none while the table is busy.
inline std::optional<QString> NextAloneMove(DrivenGame& game)
{
    const auto next = std::ranges::find_if(kAloneMoves, [&](const QString& name) { return game.IsClickable(name); });
    return next == kAloneMoves.end() ? std::nullopt : std::optional(*next);
}

/// The click for `move`, with a choice answered yes and no in turn, so that both ways of it are played.
inline QString AnsweringInTurn(const QString& move, bool& answeredYes)
{
    return move == "yesChoiceButton" && std::exchange(answeredYes, !answeredYes) ? QString("noChoiceButton") : move;
}

} // namespace brimlet
