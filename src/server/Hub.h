// Where every WebSocket meets the rules. It authenticates sockets, passes their messages on to the lobbies and the
// relay, and drops those that are silent, too fast or talk nonsense. What befalls a lobby's members reaches both their
// services sockets and the relay, which admits only members.
#pragma once

#include "server/LobbyEvents.h"
#include "server/LobbyObserver.h"
#include "server/Presence.h"
#include "server/RequestDispatcher.h"
#include "server/SignInService.h"

#include <list>

namespace brimlet::server {

class Hub final : private LobbyObserver {
public:
    struct Handshake {
        std::string token;
        std::string address;
        std::optional<std::string> allocationId; // for a relay socket; a services socket has none
    };

    explicit Hub(SignInService& signIns) : _signIns(signIns) {}
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;
    // Virtual only because the lobbies call it as their observer; nothing deletes it through that.
    virtual ~Hub() = default;

    // The peer must live until Leave has been called for it.
    void Open(Peer& peer, Handshake handshake, Time now);
    void Receive(Peer& peer, std::string_view message, Time now);
    void Ping(Peer& peer, Time now);
    void Leave(Peer& peer, Time now);

    // How often it expects to be swept.
    static constexpr Clock::duration kSweepInterval = std::chrono::milliseconds(500);

    // Applies every time limit, also those of the sign-ins.
    void Sweep(Time now);

    void CloseAll(CloseCode code);

private:
    struct SignOfLife {
        Peer* peer = nullptr;
        Time time;
    };

    struct Connection {
        std::list<SignOfLife>::iterator lastHeard;
        SignIn* signIn = nullptr;
        std::string address;
        std::optional<std::string> allocationId;
        Rate trafficLimit = policy::kTraffic;
        TokenBucket traffic;
        TokenBucket refusals;
    };

    // Null when the peer is unknown, or has just been dropped for its traffic.
    Connection* Hear(Peer& peer, std::size_t bytes, Time now);
    bool Handle(Peer& peer, Connection& connection, std::string_view message, Time now);
    void Drop(Peer& peer, CloseCode code, Time now);

    // The members are told, and the relay keeps to the members.
    void OnChanged(const protocol::Lobby& lobby) override;
    void OnDeleted(const protocol::Lobby& lobby) override;
    void OnRemoved(const protocol::Lobby& lobby, const std::string& playerId) override;
    void OnLeaving(const protocol::Lobby& lobby, const std::string& playerId) override;

    SignInService& _signIns;
    LobbyEvents _events;
    LobbyService _lobbies{*this};
    RelayService _relay;
    RequestDispatcher _dispatcher{_lobbies, _relay};
    Presence _presence;
    std::unordered_map<Peer*, Connection> _connections;
    std::list<SignOfLife> _lastHeard; // oldest first, so that a sweep looks only at the silent
    std::optional<Time> _lastSweep;
};

} // namespace brimlet::server
