// The card of a quiz round in its three faces: blank while the round starts, the description with a "?" for each line
// while the players answer, and the reveal with the lines counting up, the picture, the halves in the solution's
// colours, the touched accounts and the money's flow. In between it shows each pick on its half of the card.

#pragma once

#include "competitive/board/CompetitiveUIBasic.h"
#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "study/accounting/TxEntry.h"
#include "study/cards/CardTransaction.h"

#include <QColor>
#include <QQuickItem>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace brimlet {

struct BaseCard;

class CompetitiveCardUI : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brimlet::CompetitiveUIBasic* ui MEMBER ui)
    Q_PROPERTY(QColor blankCardBackgroundToken MEMBER blankCardBackgroundToken)
    Q_PROPERTY(QColor hiddenCardBackgroundToken MEMBER hiddenCardBackgroundToken)

public:
    using Lines = std::vector<ResolvedTransaction>;

    static constexpr Seconds kLineCountDuration = 0.6s;

    QColor BlankWhite() const { return blankCardBackgroundToken; }
    QColor NeutralGrey() const { return hiddenCardBackgroundToken; }

    void ShowBlankCard();
    /// Turns the card over to its description; `lines` wait for the reveal.
    void ShowDescriptionOnly(const BaseCard& card, std::span<const ResolvedTransaction> lines);
    /// A pick of the grid on its half of the card: the first on top, the second below.
    void PreviewGroupColor(AccountGroup group, bool isPositive, bool isTop);
    /// Turns the card over to the solution; a missing group leaves its half in the hidden colour.
    void ShowReveal(std::optional<AccountGroup> correctPos, std::optional<AccountGroup> correctNeg);
    Q_INVOKABLE void HideCard();
    Q_INVOKABLE void HideCardImmediately();
    /// Shows the card again as it was when it was hidden.
    void ShowCardImmediately();
    bool IsCardShown() const;

    const Lines& RoundLines() const { return _roundTxs; }

    QPointer<CompetitiveUIBasic> ui;
    QColor blankCardBackgroundToken = Qt::white;
    QColor hiddenCardBackgroundToken = Qt::lightGray;

private:
    void ResetCardVisuals();
    void RenderTransactionLines(std::span<const ResolvedTransaction> lines);
    static void RenderLine(const TxEntry& tx, QQuickItem* text, QQuickItem* icon, const QString& plus,
                           const QString& minus);
    /// The face of the card, set while it is edge-on when there is an animator.
    void AtHalfTurn(std::function<void()> face);

    Lines _roundTxs;
};

} // namespace brimlet
