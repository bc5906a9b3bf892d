// Lets into the session that this device hosts only the members of its lobby, by the sign-in id that the relay vouched
// for with each connection, and sends away a member who leaves the lobby or is removed from it. It lives as long as
// the network manager, so that it holds in the game scenes too, where the menu's lobby controller is gone and a member
// who dropped may come back by the lobby's code.

#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/engine/Task.h"
#include "platform/net/NetworkManager.h"
#include "platform/online/LobbyEvents.h"
#include "platform/protocol/Lobby.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <set>
#include <string>

namespace brimlet {

namespace online {
class OnlineServices;
} // namespace online

class LobbyAdmission : public QObject {
    Q_OBJECT

public:
    /// Takes over the manager's approval of guests; until a lobby is guarded, nobody is let in.
    LobbyAdmission(net::NetworkManager& manager, online::OnlineServices& services);
    ~LobbyAdmission() override;

    /// The one of the application's network manager, made on first use; null without a manager.
    static LobbyAdmission* ForSession();

    /// From now on the session admits the members of `lobby`, as it is and as its events change it. Without a lobby
    /// (the one being made has not come yet) it admits nobody. The session's end forgets the lobby.
    void Guard(std::optional<protocol::Lobby> lobby);

    /// The lobby's members as last heard, the host among them.
    const std::set<QString>& Members() const { return _members; }

private:
    Task<bool> Approve(net::ClientId client, QString playerId);
    Routine Listen(std::string lobbyId);
    void TakeMembers(const protocol::Lobby& lobby);
    void CutStrangers();
    void Forget();
    QString OwnId() const;

    QPointer<net::NetworkManager> _manager;
    online::OnlineServices& _services;
    std::string _lobbyId;
    std::set<QString> _members;
    online::LobbyEvents _events;
    RoutineScope _routines;
};

} // namespace brimlet
