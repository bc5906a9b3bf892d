/*
 * Fills one player row from plain values and passes a click on its kick button to the handler
 * given to Setup. Items missing from the row are skipped.
 */
#include "sessions/LobbyPlayerContainer.h"

#include "foundation/ui/AvatarDatabase.h"

namespace brimlet {
namespace {

void Show(QQuickItem* item, bool isShown)
{
    if (item)
        item->setVisible(isShown);
}

} // namespace

void LobbyPlayerContainer::Setup(QString playerName, int avatarIndex, bool isHost, QString readySprite, int ping,
                                 bool isLocalPlayer, bool canKick, std::function<void()> onKick)
{
    if (playerNameText)
        playerNameText->setProperty("text", playerName);
    if (avatarImage)
        avatarImage->setProperty("source", AvatarDatabase::GetAvatar(avatarIndex));
    Show(crownImage, false);
    Show(hostBadge, isHost);
    Show(localHighlight, isLocalPlayer);

    Show(readyStatusImage, !readySprite.isEmpty());
    if (readyStatusImage && !readySprite.isEmpty())
        readyStatusImage->setProperty("asset", readySprite);

    Show(pingText, ping > 0);
    if (pingText && ping > 0) {
        pingText->setProperty("text", QString("%1ms").arg(ping));
        pingText->setProperty("color", PingColor(ping));
    }

    // Stored before the button is shown, so a click finds the handler of the latest Setup.
    _onKick = std::move(onKick);
    Show(kickButton, canKick && !isHost);
    // Setup may run again on the same row; the unique connection keeps one click from calling the
    // handler twice.
    if (kickButton)
        connect(kickButton, SIGNAL(clicked()), this, SLOT(OnKickClicked()), Qt::UniqueConnection);
}

// Each limit belongs to the worse band: 99 is good, 100 and 199 are warning, 200 is bad.
QColor LobbyPlayerContainer::PingColor(int ping) const
{
    if (ping < kWarningPing)
        return pingGoodToken;
    return ping < kBadPing ? pingWarningToken : pingBadToken;
}

void LobbyPlayerContainer::OnKickClicked()
{
    // The handler may clear the list, and this row with it.
    if (const std::function<void()> onKick = _onKick)
        onKick();
}

} // namespace brimlet
