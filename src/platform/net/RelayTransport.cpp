/*
 * Carries a session's messages as relay frames over one WebSocket. Open makes the socket, and
 * SendFrame keeps outgoing frames back until OnFrame sees the relay's Welcome, which sends them on
 * and announces the start. From then on OnFrame turns relay frames into the transport's signals,
 * and OnPayload splits messages from round-trip probes by their first byte. Tick re-arms itself,
 * watches for silence and sends the probes. Failures and remote closes go through End, which
 * closes and then emits Stopped, while Shutdown closes without a signal. The address and token
 * must be set before a start.
 */
#include "platform/net/RelayTransport.h"

#include "platform/engine/Log.h"
#include "platform/protocol/CloseCode.h"
#include "platform/protocol/Limits.h"
#include "platform/protocol/RelayFrame.h"

#include <QNetworkRequest>
#include <QWebSocket>

#include <algorithm>

namespace brimlet::net {
namespace {

using protocol::RelayFrame;

// Tick counts its runs against kPingInterval.count(), so a change here also changes how often the
// relay is pinged.
constexpr Seconds kTickInterval = 1s;
constexpr auto kPingInterval = protocol::kPingInterval;
constexpr auto kSilenceLimit = protocol::kSilenceLimit;

// One byte of every relay payload says whether it is the session's own or a round-trip probe.
constexpr std::size_t kMaxMessageBytes = protocol::kMaxRelayPayloadBytes - 1;

} // namespace

RelayTransport::RelayTransport(QObject* parent) : Transport(parent)
{
    // Runs on across restarts of the transport. Probes carry its reading, so restarting it while
    // one is under way would falsify the round trip.
    _stopwatch.start();
}

RelayTransport::~RelayTransport()
{
    Close();
}

void RelayTransport::SetRelayServerData(const QUrl& url, const QByteArray& token)
{
    _url = url;
    _token = token;
}

bool RelayTransport::StartServer()
{
    return Open(true);
}

bool RelayTransport::StartClient()
{
    return Open(false);
}

bool RelayTransport::Open(bool asHost)
{
    // Close leaves _socket null, so the transport can start again after a Shutdown or a Stopped,
    // with the same address and token.
    if (_socket || !_url.isValid()) {
        Log::Error("[RelayTransport] Cannot start: " + QString(_socket ? "already running" : "no relay address"));
        return false;
    }
    _isHost = asHost;
    _isWelcomed = false;
    _unsent.clear();
    _roundTrips.clear();
    _peers.clear();

    _socket = std::make_unique<QWebSocket>();
    // A message may come in several WebSocket frames, so both sizes are bounded; QWebSocket drops
    // the connection when either is exceeded.
    _socket->setMaxAllowedIncomingMessageSize(protocol::kMaxRelayFrameBytes);
    _socket->setMaxAllowedIncomingFrameSize(protocol::kMaxRelayFrameBytes);
    connect(_socket.get(), &QWebSocket::binaryMessageReceived, this, &RelayTransport::OnFrame);
    // A pong brings no binary message, so it has to count as a sign of life by itself; otherwise a
    // host without guests would run into the silence limit.
    connect(_socket.get(), &QWebSocket::pong, this, [this] { _lastHeard = Clock::Instance().Now(TimeBase::Real); });
    connect(_socket.get(), &QWebSocket::disconnected, this, &RelayTransport::OnClosed);

    QNetworkRequest request(_url);
    request.setRawHeader("Authorization", "Bearer " + _token);
    _socket->open(request);
    // Silence is counted from the attempt to connect, so a connection that does not come about is
    // also given up after kSilenceLimit.
    _lastHeard = Clock::Instance().Now(TimeBase::Real);
    _tick = Clock::Instance().After(kTickInterval, TimeBase::Real, [this] { Tick(); });
    return true;
}

// Puts the Kind byte before the message, which is why the limit is one byte below the relay's: a
// message of exactly kMaxMessageBytes fills a payload completely. Without a socket the message is
// dropped silently.
void RelayTransport::Send(ClientId to, const QByteArray& message)
{
    if (!_socket)
        return;
    if (static_cast<std::size_t>(message.size()) > kMaxMessageBytes) {
        Log::Error(QString("[RelayTransport] A message of %1 bytes is over the relay's limit and was dropped.")
                       .arg(message.size()));
        return;
    }
    QByteArray payload;
    payload.reserve(message.size() + 1);
    payload.append(static_cast<char>(Kind::Data));
    payload.append(message);
    SendFrame(static_cast<std::uint8_t>(RelayFrame::Type::Data), to, payload);
}

void RelayTransport::DisconnectRemoteClient(ClientId client)
{
    if (_isHost && client != kServerClientId)
        SendFrame(static_cast<std::uint8_t>(RelayFrame::Type::Disconnect), client, {});
}

void RelayTransport::Shutdown()
{
    Close();
}

int RelayTransport::GetCurrentRtt(ClientId client) const
{
    const auto found = _roundTrips.find(client);
    return found == _roundTrips.end() ? 0 : found->second;
}

void RelayTransport::SendFrame(std::uint8_t type, ClientId client, const QByteArray& payload)
{
    // The relay's client ids are of another type than the session's. An id too large for it would
    // be cut down to that of some other peer, so the frame is dropped instead.
    if (client > std::numeric_limits<protocol::ClientId>::max())
        return;
    const RelayFrame frame{static_cast<RelayFrame::Type>(type), static_cast<protocol::ClientId>(client),
                           std::string_view(payload.constData(), static_cast<std::size_t>(payload.size()))};
    const std::string bytes = protocol::Encode(frame);
    QByteArray encoded(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (_isWelcomed)
        _socket->sendBinaryMessage(encoded);
    else
        _unsent.push_back(std::move(encoded));
}

void RelayTransport::OnFrame(const QByteArray& bytes)
{
    // Counts before decoding, so even a frame that is then dropped shows that the relay is alive.
    _lastHeard = Clock::Instance().Now(TimeBase::Real);
    const auto frame = protocol::DecodeRelayFrame(std::string_view(bytes.constData(), bytes.size()));
    if (!frame) {
        Log::Warning("[RelayTransport] Dropped a frame that the relay should not have sent.");
        return;
    }

    switch (frame->type) {
    case RelayFrame::Type::Welcome: {
        // A second welcome must not emit Started again.
        if (_isWelcomed)
            return;
        // The id given in the welcome decides the role: kHostClientId is the host, any other a
        // guest. If StartServer was called and the id is 3, the roles differ and the session ends
        // as Failed.
        if ((frame->client == protocol::kHostClientId) != _isHost) {
            Log::Error(_isHost ? "[RelayTransport] Joined as a guest an allocation that it was to host."
                               : "[RelayTransport] Was made host of an allocation that it was to join.");
            End(TransportEnd::Failed);
            return;
        }
        // The flag and the queue come before Started, so what a listener sends in answer to that
        // signal goes out behind the frames that waited.
        _isWelcomed = true;
        for (const QByteArray& unsent : std::exchange(_unsent, {}))
            _socket->sendBinaryMessage(unsent);
        if (!_isHost)
            _peers = {kServerClientId};
        emit Started(frame->client);
        return;
    }
    case RelayFrame::Type::PeerJoined:
        if (!_isHost)
            return;
        _peers.push_back(frame->client);
        emit PeerConnected(frame->client, QString::fromUtf8(frame->payload.data(), frame->payload.size()));
        return;
    case RelayFrame::Type::PeerLeft:
        if (!_isHost)
            return;
        // Both entries go before the signal, so a listener already reads a round trip of 0 for the
        // peer, and Tick no longer probes it.
        std::erase(_peers, ClientId{frame->client});
        _roundTrips.erase(frame->client);
        emit PeerDisconnected(frame->client);
        return;
    case RelayFrame::Type::Data: OnPayload(frame->client, frame->payload); return;
    case RelayFrame::Type::Disconnect: return;
    }
}

// Takes the Kind byte off and acts on the rest. An empty payload has no such byte, and a kind
// outside the enum matches no case; both are ignored.
void RelayTransport::OnPayload(ClientId from, std::string_view payload)
{
    if (payload.empty())
        return;
    const auto kind = static_cast<Kind>(payload.front());
    payload.remove_prefix(1);
    switch (kind) {
    case Kind::Data: emit Received(from, QByteArray(payload.data(), static_cast<qsizetype>(payload.size()))); return;
    // Sends the prober's own stopwatch reading back untouched, so the clocks of two peers are not
    // compared. At most 8 bytes are echoed, which is all that SendPing writes.
    case Kind::Ping: {
        QByteArray pong(1, static_cast<char>(Kind::Pong));
        pong.append(payload.data(), static_cast<qsizetype>(std::min<std::size_t>(payload.size(), 8)));
        SendFrame(static_cast<std::uint8_t>(RelayFrame::Type::Data), from, pong);
        return;
    }
    case Kind::Pong: {
        if (payload.size() != 8)
            return;
        try {
            WireReader reader(payload);
            const auto sentAt = static_cast<qint64>(reader.ReadUInt64());
            // Both readings come from this peer's stopwatch, in nanoseconds. An elapsed 2,300,000
            // becomes 3 ms, and anything above a minute is stored as 60,000. A negative result
            // leaves the last round trip in place.
            const qint64 elapsed = _stopwatch.nsecsElapsed() - sentAt;
            if (elapsed >= 0)
                // Rounded up: a peer that answered has a round trip, however short.
                _roundTrips[from] = static_cast<int>(std::clamp<qint64>((elapsed + 999'999) / 1'000'000, 1, 60'000));
        } catch (const WireError&) {
        }
        return;
    }
    }
}

void RelayTransport::SendPing(ClientId to)
{
    WireWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(Kind::Ping));
    writer.WriteUInt64(static_cast<std::uint64_t>(_stopwatch.nsecsElapsed()));
    const std::string& bytes = writer.Bytes();
    SendFrame(static_cast<std::uint8_t>(RelayFrame::Type::Data), to,
              QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void RelayTransport::Tick()
{
    if (!_socket)
        return;
    const Seconds now = Clock::Instance().Now(TimeBase::Real);
    // Checked before the socket's state, so it also covers a socket that is still connecting. End
    // releases the socket, hence the return without a new alarm.
    if (now - _lastHeard > kSilenceLimit) {
        Log::Warning("[RelayTransport] The relay has been silent too long; giving up the connection.");
        End(TransportEnd::Failed);
        return;
    }
    if (_socket->state() == QAbstractSocket::ConnectedState) {
        // The server pongs; round trips to peers are measured by probes of our own.
        if (++_ticks % kPingInterval.count() == 0)
            _socket->ping();
        if (_isWelcomed) {
            for (const ClientId peer : _peers)
                SendPing(peer);
        }
    }
    _tick = Clock::Instance().After(kTickInterval, TimeBase::Real, [this] { Tick(); });
}

// Reached when the connection ends without Close, which cuts this handler off first. The close
// code must be read before End lets go of the socket.
void RelayTransport::OnClosed()
{
    if (!_socket)
        return;
    switch (static_cast<protocol::CloseCode>(_socket->closeCode())) {
    case protocol::CloseCode::HostLeft: End(TransportEnd::HostLeft); return;
    case protocol::CloseCode::DisconnectedByHost: End(TransportEnd::DisconnectedByHost); return;
    default:
        Log::Warning(QString("[RelayTransport] The relay connection ended: %1 %2")
                         .arg(_socket->closeCode())
                         .arg(_socket->closeReason().isEmpty() ? _socket->errorString() : _socket->closeReason()));
        End(TransportEnd::Failed);
        return;
    }
}

void RelayTransport::End(TransportEnd end)
{
    // Closing first leaves the transport ready to start, so a listener of Stopped may call
    // StartServer or StartClient at once.
    Close();
    emit Stopped(end);
}

// May be called repeatedly: without a socket it only clears state.
void RelayTransport::Close()
{
    _tick.Cancel();
    _isWelcomed = false;
    _unsent.clear();
    _peers.clear();
    _roundTrips.clear();
    if (!_socket)
        return;
    // Close can run inside one of the socket's own signals, by way of OnFrame or OnClosed, so the
    // socket must not be deleted here directly. Disconnecting it from this object keeps the close
    // from coming back through OnClosed as a Stopped.
    QWebSocket* socket = _socket.release();
    socket->disconnect(this);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // What was sent goes out before the close frame; the socket deletes itself once the server has answered.
    socket->setParent(this);
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    socket->close();
}

} // namespace brimlet::net
