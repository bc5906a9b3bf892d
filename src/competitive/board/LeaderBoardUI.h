// The leaderboard between two competitive rounds: a row for each player, highest total first, rows sliding to their
// new places and the players who climbed celebrating. Equal totals keep the order of the player list of the match's
// start. On the host it has a continue button that asks for the next round; the other peers wait for it.

#pragma once

#include "competitive/board/LeaderUser.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Singleton.h"
#include "platform/net/Wire.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <map>
#include <span>
#include <vector>

namespace brimlet {

class LeaderBoardUI : public brimlet::Component, public Singleton<LeaderBoardUI> {
    Q_OBJECT
    QML_ELEMENT
    /// Holds the rows, which the board stacks from the top in child order, `rowSpacing` apart.
    Q_PROPERTY(QQuickItem* container MEMBER _container)
    Q_PROPERTY(qreal rowSpacing MEMBER _rowSpacing)
    Q_PROPERTY(QQmlComponent* rowTemplate MEMBER _rowTemplate)
    Q_PROPERTY(QQuickItem* continueButton MEMBER _continueButton)
    Q_PROPERTY(QQuickItem* roundCounterText MEMBER _roundCounterText)

public:
    static constexpr Seconds OvertakerMoveDuration = 0.75s;
    static constexpr Seconds MoveDuration = 0.5s;
    /// In real time, so that a sped-up or slowed game keeps it.
    static constexpr Seconds RelayoutDelay = 0.95s;

    /// Makes a row for each player with a score of 0, and leaves the board as shown or hidden as it was. A player
    /// sent no name is called by the default name and its id; one without an avatar gets the first.
    void Init(std::span<const net::ClientId> clientIds, std::span<const net::FixedString64> names,
              std::span<const int> avatars);

    /// Takes the totals after a round and shows the board. A player whose id is missing keeps its row, name and total,
    /// with the wrong icon; every player gets the wrong icon when `results` is empty or too short. A player sent no
    /// name keeps the one its row shows, and one that came after the list gets a row of its own.
    void UpdateFull(std::span<const net::ClientId> ids, std::span<const net::FixedString64> names,
                    std::span<const int> avatars, std::span<const int> scores, const std::vector<bool>& results);

    /// Shows these rows in place of the players' own, as UpdateFull does, until EndDemonstration() hides the board and
    /// brings the players' rows back. A player list that arrives meanwhile waits for then, and the continue button asks
    /// for no round.
    void ShowDemonstration(std::span<const net::ClientId> ids, std::span<const net::FixedString64> names,
                           std::span<const int> avatars, std::span<const int> scores, const std::vector<bool>& results);
    void EndDemonstration();

    /// Shows "current / total" in the round counter.
    void UpdateRound(int current, int total);

    Q_INVOKABLE void Hide();

    /// Greys out the row of a player who has gone from the match, or gives it its look back; its name, total and place
    /// stay as they are.
    void SetConnected(net::ClientId id, bool isConnected);

    /// The row of a player, if it has one.
    LeaderUser* RowOf(net::ClientId id) const;

signals:
    /// The host's continue button was clicked: the next round may start.
    void ContinueClicked();

protected:
    void OnCreate() override;

private slots:
    void OnContinueClicked();

private:
    struct Row {
        QPointer<QQuickItem> item;
        QPointer<LeaderUser> user;
        QString name;
    };

    /// The players' list as the match last gave it.
    struct Roster {
        std::vector<net::ClientId> ids;
        std::vector<net::FixedString64> names;
        std::vector<int> avatars;
    };

    void Build(std::span<const net::ClientId> clientIds, std::span<const net::FixedString64> names,
               std::span<const int> avatars);
    void AddRow(net::ClientId id, const QString& name, const QUrl& avatar);
    void Clear();
    void SetShown(bool isShown);
    void Layout();
    std::map<net::ClientId, qreal> Positions() const;
    void TurnLayoutOn();

    QPointer<QQuickItem> _container;
    qreal _rowSpacing = 0;
    QPointer<QQmlComponent> _rowTemplate;
    QPointer<QQuickItem> _continueButton;
    QPointer<QQuickItem> _roundCounterText;

    std::vector<net::ClientId> _orderedIds;
    std::map<net::ClientId, Row> _players;
    /// In the order in which the players were first added.
    std::vector<std::pair<net::ClientId, int>> _scores;
    std::map<net::ClientId, int> _ranks;

    Roster _roster;
    bool _isDemonstrating = false;
    bool _isLayoutOn = true;
    std::vector<TweenHandle> _moves;
    Alarm _relayout;
};

} // namespace brimlet
