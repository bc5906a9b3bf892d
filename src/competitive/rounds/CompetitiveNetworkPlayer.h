// A player of a competitive match: the object that the host spawns for each client and that the client owns. It
// carries the player's name and avatar, which its owner tells the host once, when it is spawned.

#pragma once

#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkVariable.h"
#include "platform/net/Rpc.h"

#include <QtQml/qqmlregistration.h>

namespace brimlet::net {
class NetworkManager;
}

namespace brimlet {

class CompetitiveNetworkPlayer : public brimlet::net::NetworkBehaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CompetitiveNetworkPlayer(QObject* parent = nullptr) : net::NetworkBehaviour(parent) {}

    QString PlayerNameText() const { return PlayerName.Value().ToQString(); }
    int AvatarIndexValue() const { return AvatarIndex; }

    /// The player object of that client in the session, or null.
    static CompetitiveNetworkPlayer* Of(const net::NetworkManager* session, net::ClientId client);

    net::NetworkVariable<net::FixedString64> PlayerName{this, "PlayerName"};
    net::NetworkVariable<std::int32_t> AvatarIndex{this, "AvatarIndex", 0};

protected:
    void OnNetworkSpawn() override;

private:
    void OnSetPlayerIdentity(const QString& name, std::int32_t avatarIndex);

    net::ServerRpc<QString, std::int32_t> SetPlayerIdentityServerRpc{this, 252529375,
                                                                     &CompetitiveNetworkPlayer::OnSetPlayerIdentity};
};

} // namespace brimlet
