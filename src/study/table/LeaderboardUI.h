// The online leaderboard: the players ranked by net worth, richest first, each row with a bar against the largest
// amount. The host sends the ranking after every change, and the view rebuilds its rows from it. It hides itself in a
// game alone.

#pragma once

#include "platform/engine/Singleton.h"
#include "platform/net/Wire.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <optional>
#include <span>

namespace brimlet {

class LeaderboardUI : public brimlet::Component, public Singleton<LeaderboardUI> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rowsParent MEMBER _rowsParent)
    Q_PROPERTY(QQmlComponent* rowTemplate MEMBER _rowTemplate)

public:
    /// `names` and `netWorths` run in parallel, and a missing one leaves the rows as they are. `ownerClientIds` may
    /// be missing or shorter; a player without one counts as client 0. The local player's row is the one whose owner
    /// is `localClientId`.
    void Render(std::optional<std::span<const QString>> names, std::optional<std::span<const int>> netWorths,
                net::ClientId localClientId, std::optional<std::span<const net::ClientId>> ownerClientIds);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    QPointer<QQuickItem> _rowsParent;
    QPointer<QQmlComponent> _rowTemplate;
};

} // namespace brimlet
