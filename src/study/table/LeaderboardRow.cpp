#include "study/table/LeaderboardRow.h"

#include "foundation/ui/NumberAnimator.h"

#include <QFont>

#include <algorithm>
#include <utility>

namespace brimlet {

namespace {

void SetText(QObject* text, const QString& value)
{
    if (text)
        text->setProperty("text", value);
}

void SetBold(QObject* text, bool isBold)
{
    if (!text)
        return;
    auto font = text->property("font").value<QFont>();
    font.setBold(isBold);
    text->setProperty("font", font);
}

} // namespace

void LeaderboardRow::OnCreate()
{
    // The bar is measured against its track, which its row's layout may still widen.
    if (_barFill && _barFill->parentItem())
        connect(_barFill->parentItem(), &QQuickItem::widthChanged, this, &LeaderboardRow::ShowFill);
}

void LeaderboardRow::SetData(int rank, const QString& playerName, int netWorth, double fill01, bool isYou,
                             bool isLeader, bool isLast)
{
    if (std::exchange(_rank, rank) != rank)
        emit RankChanged();
    SetText(_rankText, QStringLiteral("%1.").arg(rank));
    SetText(_nameText, playerName);
    SetText(_netWorthText, NumberAnimator::FormatMoney(netWorth, false, false));

    _fill = std::clamp(fill01, 0.0, 1.0);
    ShowFill();

    const QColor& color = isLeader ? _leaderColor : isLast ? _lastColor : _normalColor;
    if (_nameText && color.isValid())
        _nameText->setProperty("color", color);
    SetBold(_nameText, isYou);
    SetBold(_netWorthText, isYou);
}

void LeaderboardRow::ShowFill()
{
    if (_barFill && _barFill->parentItem())
        _barFill->setWidth(_fill * _barFill->parentItem()->width());
}

} // namespace brimlet
