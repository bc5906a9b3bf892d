// Lobbies on the server: making, finding, joining, changing and leaving them, and hearing of their changes. Each call
// gives its result or fails with a ServiceError, carrying the server's reason, within kAnswerTimeout; none hangs.
// Ids and codes are the server's texts, passed on as they are.

#pragma once

#include "platform/engine/Task.h"
#include "platform/online/LobbyEvents.h"
#include "platform/protocol/Lobby.h"

#include <QJsonObject>

#include <memory>
#include <string>
#include <vector>

namespace brimlet::online {

class ServicesSocket;

class LobbyService {
public:
    explicit LobbyService(ServicesSocket& socket);
    LobbyService(const LobbyService&) = delete;
    LobbyService& operator=(const LobbyService&) = delete;
    ~LobbyService();

    /// Makes this player the host of a new lobby, leaving the one it was in.
    Task<protocol::Lobby> CreateLobby(protocol::LobbyOptions options, protocol::Data playerData);

    /// Fails with InvalidLobbyCode, LobbyNotFound or LobbyFull.
    Task<protocol::Lobby> JoinLobbyByCode(std::string code, protocol::Data playerData);

    /// Fails with LobbyNotFound, LobbyNotOpen or LobbyFull.
    Task<protocol::Lobby> JoinLobbyById(std::string lobbyId, protocol::Data playerData);

    /// Listed lobbies only, with their public data and without their codes.
    Task<std::vector<protocol::Lobby>> QueryLobbies(protocol::LobbyQuery query);

    Task<std::vector<std::string>> GetJoinedLobbies();
    Task<protocol::Lobby> GetLobby(std::string lobbyId);

    /// Sets the named entries of this player's own data and keeps the others.
    Task<protocol::Lobby> UpdatePlayer(std::string lobbyId, protocol::Data playerData);

    /// This player itself, or, by the host, anyone.
    Task<void> RemovePlayer(std::string lobbyId, std::string playerId);

    /// By the host only, like the two below; fails otherwise with Forbidden.
    Task<protocol::Lobby> UpdateLobby(std::string lobbyId, protocol::LobbyUpdate update);
    Task<void> SendHeartbeat(std::string lobbyId);
    Task<void> DeleteLobby(std::string lobbyId);

    /// Fails when the server cannot be reached, for events come only over a connection. They keep coming after the
    /// connection is lost and made again by a later call, but those of the time between are not repeated.
    Task<LobbyEvents> SubscribeToLobbyEvents(std::string lobbyId, LobbyEventCallbacks callbacks);

private:
    Task<protocol::Lobby> CallForLobby(const char* op, QJsonObject arguments);
    void OnEvent(const QJsonObject& event);

    ServicesSocket& _socket;
    std::shared_ptr<LobbySubscribers> _subscribers;
};

} // namespace brimlet::online
