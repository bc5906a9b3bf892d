// One row of the lobby's player list: a member's avatar, name, ready flag and round trip, with a kick button for the
// host. The lobby controller fills it again whenever the lobby changes.

#pragma once

#include "platform/engine/Component.h"

#include <QColor>
#include <QQuickItem>

#include <functional>

namespace brimlet {

class LobbyPlayerContainer : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* avatarImage MEMBER avatarImage)
    Q_PROPERTY(QQuickItem* crownImage MEMBER crownImage)
    Q_PROPERTY(QQuickItem* hostBadge MEMBER hostBadge)
    Q_PROPERTY(QQuickItem* playerNameText MEMBER playerNameText)
    Q_PROPERTY(QQuickItem* kickButton MEMBER kickButton)
    Q_PROPERTY(QQuickItem* readyStatusImage MEMBER readyStatusImage)
    Q_PROPERTY(QQuickItem* pingText MEMBER pingText)
    Q_PROPERTY(QQuickItem* localHighlight MEMBER localHighlight)
    Q_PROPERTY(QColor pingGoodToken MEMBER pingGoodToken)
    Q_PROPERTY(QColor pingWarningToken MEMBER pingWarningToken)
    Q_PROPERTY(QColor pingBadToken MEMBER pingBadToken)

public:
    static constexpr int kWarningPing = 100;
    static constexpr int kBadPing = 200;

    /// `readySprite` is an asset name under the pictures, empty for none; a `ping` of 0 or less is none.
    void Setup(QString playerName, int avatarIndex, bool isHost, QString readySprite, int ping, bool isLocalPlayer,
               bool canKick, std::function<void()> onKick);

    QColor PingColor(int ping) const;

    // Items of the row. Only the avatar and the name must be there; the crown stays hidden, since the host's row has
    // its own place in the list and its badge.
    QPointer<QQuickItem> avatarImage;
    QPointer<QQuickItem> crownImage;
    QPointer<QQuickItem> hostBadge;
    QPointer<QQuickItem> playerNameText;
    QPointer<QQuickItem> kickButton;
    QPointer<QQuickItem> readyStatusImage;
    QPointer<QQuickItem> pingText;
    QPointer<QQuickItem> localHighlight;
    QColor pingGoodToken;
    QColor pingWarningToken;
    QColor pingBadToken;

private slots:
    void OnKickClicked();

private:
    std::function<void()> _onKick;
};

} // namespace brimlet
