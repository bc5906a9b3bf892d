// One row of the online leaderboard: the rank, the player's name in the colour of their place, the amount, and a bar
// whose length is the amount against the largest.

#pragma once

#include "platform/engine/Component.h"

#include <QColor>
#include <QQuickItem>

namespace brimlet {

class LeaderboardRow : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rankText MEMBER _rankText)
    Q_PROPERTY(QQuickItem* nameText MEMBER _nameText)
    Q_PROPERTY(QQuickItem* netWorthText MEMBER _netWorthText)
    Q_PROPERTY(QQuickItem* barFill MEMBER _barFill)
    Q_PROPERTY(QColor leaderColorToken MEMBER _leaderColor)
    Q_PROPERTY(QColor lastColorToken MEMBER _lastColor)
    Q_PROPERTY(QColor normalColorToken MEMBER _normalColor)
    Q_PROPERTY(int rank READ Rank NOTIFY RankChanged)

public:
    /// `fill01` is the share of the bar's track that the bar covers. A single row is the leader.
    void SetData(int rank, const QString& playerName, int netWorth, double fill01, bool isYou, bool isLeader,
                 bool isLast);

    /// 1 for the leader; 0 before the row is filled.
    int Rank() const { return _rank; }

signals:
    void RankChanged();

protected:
    void OnCreate() override;

private:
    void ShowFill();

    QPointer<QQuickItem> _rankText;
    QPointer<QQuickItem> _nameText;
    QPointer<QQuickItem> _netWorthText;
    QPointer<QQuickItem> _barFill;
    QColor _leaderColor;
    QColor _lastColor;
    QColor _normalColor;
    double _fill = 0;
    int _rank = 0;
};

} // namespace brimlet
