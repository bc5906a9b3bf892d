/*
 * Each accepted socket has an entry in _connections and a node in _lastHeard, made by Open and
 * removed together by Leave. A message goes through Hear, which charges its traffic and renews its
 * times, and then through Handle, which forwards it to the relay or answers it through the
 * dispatcher. The lobbies call back into the private observer methods while a request or a sweep
 * is running. Once Drop has been called, references to that peer's Connection are dead.
 */
#include "server/Hub.h"

#include "server/AttackLog.h"

namespace brimlet::server {

void Hub::Open(Peer& peer, Handshake handshake, Time now)
{
    SignIn* signIn = _signIns.Authenticate(handshake.token, now);
    // A refused peer gets no entry, so a later Leave for it finds nothing and returns.
    if (!signIn)
        return peer.Close(CloseCode::NotSignedIn);

    Connection& connection = _connections[&peer];
    // The node joins at the back with the newest time, which keeps the list ordered. The peer must
    // not have an entry yet, or its earlier node would stay in the list.
    connection = {_lastHeard.insert(_lastHeard.end(), {&peer, now}), signIn, std::move(handshake.address),
                  std::move(handshake.allocationId)};
    _presence.SocketOpened(signIn->playerId);

    if (connection.allocationId) {
        // The relay's yes raises the limit to the host's; otherwise the default from Connection
        // stays.
        if (_relay.Connect(peer, signIn->playerId, *connection.allocationId, _lobbies.LobbyOf(signIn->playerId)))
            connection.trafficLimit = policy::kHostTraffic;
    } else {
        // The earlier socket must go before the new one subscribes. Leave unsubscribes by player
        // id, so in the other order it would remove the new socket's subscription.
        if (Peer* earlier = _events.SocketOf(signIn->playerId))
            Drop(*earlier, CloseCode::Replaced, now);
        _events.Subscribe(signIn->playerId, peer);
    }
}

void Hub::Receive(Peer& peer, std::string_view message, Time now)
{
    Connection* connection = Hear(peer, message.size(), now);
    if (connection && !Handle(peer, *connection, message, now))
        Drop(peer, CloseCode::Malformed, now);
}

void Hub::Ping(Peer& peer, Time now)
{
    // Passes the same traffic check as a message of no bytes, and renews the same times.
    Hear(peer, 0, now);
}

void Hub::Leave(Peer& peer, Time now)
{
    // Extracting takes the peer out of the map at once but keeps its Connection alive until the
    // end of this method. A second Leave, such as the owner's after a Drop, finds nothing and
    // returns.
    const auto node = _connections.extract(&peer);
    if (!node)
        return;

    const Connection& connection = node.mapped();
    _lastHeard.erase(connection.lastHeard);
    if (connection.allocationId)
        _relay.Disconnect(peer, *connection.allocationId);
    else
        _events.Unsubscribe(connection.signIn->playerId);
    _presence.SocketClosed(connection.signIn->playerId, now);
}

// With sweeps due every 500 ms, a gap of 3 s moves each time forward by 2.5 s, so a peer last
// heard 4 s ago counts as silent for 1.5 s. Times are capped at now, and the order of the list
// survives. The first sweep has a gap of zero.
void Hub::Sweep(Time now)
{
    // A sweep this late means that the server was too busy to read, so the pings that arrived meanwhile are not heard
    // yet: that time is nobody's silence.
    if (const auto gap = now - _lastSweep.value_or(now); gap > 2 * kSweepInterval)
        for (SignOfLife& sign : _lastHeard)
            sign.time = std::min(sign.time + gap - kSweepInterval, now);
    _lastSweep = now;

    // First, so that no connection is left pointing at a sign-in that expires below.
    while (!_lastHeard.empty() && now - _lastHeard.front().time >= protocol::kSilenceLimit)
        Drop(*_lastHeard.front().peer, CloseCode::Silent, now);

    for (const std::string& playerId : _presence.TakeAbsentees(now)) {
        _lobbies.Leave(playerId, now);
        _relay.Forget(playerId);
    }
    // Swept before the lobbies, which ask the relay below whether a host is still hosting.
    _relay.Sweep(now);
    _lobbies.Sweep(now, [this](const std::string& hostId) { return _relay.IsHosting(hostId); });
    _dispatcher.Sweep(now);
    _signIns.Sweep(now);
}

void Hub::CloseAll(CloseCode code)
{
    // Closes without Leave, so that the loop does not change the map it walks. The entries stay
    // until Leave is called for each peer.
    for (const auto& [peer, connection] : _connections)
        peer->Close(code);
}

Hub::Connection* Hub::Hear(Peer& peer, std::size_t bytes, Time now)
{
    const auto found = _connections.find(&peer);
    if (found == _connections.end())
        return nullptr;

    Connection& connection = found->second;
    const auto cost = static_cast<std::int64_t>(policy::CostOf(bytes));
    if (!connection.traffic.Holds(connection.trafficLimit, now, cost)) {
        Attacks().Note(Attack::TooFast, now);
        Drop(peer, CloseCode::TooFast, now);
        return nullptr;
    }
    connection.traffic.Take(connection.trafficLimit, now, cost);
    connection.lastHeard->time = now;
    // Splicing moves the node without copying it, so the stored iterator stays valid. As its time
    // is now the newest, the list remains oldest first.
    _lastHeard.splice(_lastHeard.end(), _lastHeard, connection.lastHeard);
    connection.signIn->lastUsed = now;
    return &connection;
}

bool Hub::Handle(Peer& peer, Connection& connection, std::string_view message, Time now)
{
    if (connection.allocationId)
        return _relay.Forward(peer, *connection.allocationId, message);

    const Caller caller{connection.signIn->playerId, connection.address, now};
    // A request over the allowance still goes to the dispatcher for its answer, but each one uses
    // up a second, per-socket allowance. When that is empty the socket is dropped.
    if (_dispatcher.IsOverAllowance(caller)) {
        if (!connection.refusals.Holds(policy::kRefusedRequestsPerSocket, now)) {
            Attacks().Note(Attack::TooFast, now);
            Drop(peer, CloseCode::TooFast, now);
            // True although nothing was answered: false would make Receive drop the peer again, as
            // malformed.
            return true;
        }
        connection.refusals.Take(policy::kRefusedRequestsPerSocket, now);
    }
    std::optional<std::string> reply = _dispatcher.Answer(caller, message);
    if (reply)
        peer.Send(std::move(*reply));
    return reply.has_value();
}

void Hub::Drop(Peer& peer, CloseCode code, Time now)
{
    peer.Close(code);
    Leave(peer, now);
}

void Hub::OnChanged(const protocol::Lobby& lobby)
{
    _events.OnChanged(lobby);
}

void Hub::OnDeleted(const protocol::Lobby& lobby)
{
    _relay.Dismiss(lobby, lobby.hostId, CloseCode::HostLeft);
    _events.OnDeleted(lobby);
}

void Hub::OnRemoved(const protocol::Lobby& lobby, const std::string& playerId)
{
    // Before the guest leaves, so that it is cut as the host's own Disconnect would cut it.
    _relay.Dismiss(lobby, playerId, CloseCode::DisconnectedByHost);
    // The removed player is told here, because the OnChanged that follows reaches only those who
    // remain.
    _events.OnRemoved(lobby, playerId);
}

void Hub::OnLeaving(const protocol::Lobby& lobby, const std::string& playerId)
{
    // Only the relay acts now; the remaining members hear of it from the OnChanged or OnDeleted
    // that follows.
    _relay.Dismiss(lobby, playerId, CloseCode::NotAMember);
}

} // namespace brimlet::server
