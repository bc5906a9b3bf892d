// Relay allocations against the real server, and the server data with which the transport then really connects.

#include "platform/online/OnlineTesting.h"
#include "platform/protocol/Names.h"
#include "platform/protocol/RelayFrame.h"
#include "server/support/ServerProcess.h"

#include <QNetworkRequest>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace brimlet::online::test {
namespace {

using protocol::Reason;
using protocol::RelayFrame;
using server::test::ServerProcess;

/// The frame with which the relay greets a socket opened with this data.
std::optional<RelayFrame> Greeting(const RelayServerData& serverData, std::string& bytes)
{
    // Lives only for this call, so the connection ends when the function returns. The string
    // passed in must be empty, because the wait below takes any content as the greeting.
    QWebSocket socket;
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket,
                     [&bytes](const QByteArray& message) { bytes = message.toStdString(); });
    QNetworkRequest request(serverData.url);
    // The token travels in the handshake's header, so the address alone does not let a client in.
    request.setRawHeader("Authorization", "Bearer " + serverData.token);
    socket.open(request);
    // QWebSocket reports a normal close code until it is closed otherwise, so any other code means
    // a refusal and ends the wait early. Ten seconds without either gives nothing.
    if (!StepUntil([&] { return !bytes.empty() || socket.closeCode() != QWebSocketProtocol::CloseCodeNormal; }, 10s))
        return std::nullopt;
    return protocol::DecodeRelayFrame(bytes);
}

TEST(Relay, AllocatesJoinsByCodeAndReleases)
{
    const ServerProcess server;
    const auto host = ServicesAt(LoopbackAddress(server.Port()));
    const auto guest = ServicesAt(LoopbackAddress(server.Port()));

    const RelayAllocation allocation = Await(host->Relay().Allocate(2));
    EXPECT_FALSE(allocation.allocationId.empty());
    // The id follows the relay path directly, and the port is the one that serves everything else.
    EXPECT_EQ(allocation.serverData.url, QUrl(QStringLiteral("ws://127.0.0.1:%1%2%3")
                                                  .arg(server.Port())
                                                  .arg(protocol::path::kRelay)
                                                  .arg(QString::fromStdString(allocation.allocationId))));
    const std::string joinCode = Await(host->Relay().GetJoinCode(allocation.allocationId));
    EXPECT_EQ(joinCode.size(), 16U);

    // The code is right, but knowing it is not enough: the same call succeeds below once the guest
    // shares a lobby with the owner.
    EXPECT_EQ(ReasonOf(guest->Relay().Join(joinCode)), Reason::PlayerNotFound) << "its owner hosts no lobby yet";
    const protocol::Lobby lobby = Await(host->Lobbies().CreateLobby({.name = "Pair", .maxPlayers = 2}, {}));
    Await(guest->Lobbies().JoinLobbyByCode(lobby.code, {}));
    const RelayAllocation joined = Await(guest->Relay().Join(joinCode));
    EXPECT_EQ(joined.allocationId, allocation.allocationId);
    EXPECT_EQ(joined.serverData.url, allocation.serverData.url);
    // Both sides get the same address, so only the token can tell the relay who is connecting.
    EXPECT_NE(joined.serverData.token, allocation.serverData.token) << "each connects as itself";

    EXPECT_EQ(ReasonOf(host->Relay().Join(joinCode)), Reason::Forbidden) << "the owner";
    EXPECT_EQ(ReasonOf(guest->Relay().GetJoinCode(allocation.allocationId)), Reason::Forbidden);
    EXPECT_EQ(ReasonOf(guest->Relay().Join("no-such-code")), Reason::AllocationNotFound);

    // Kept outside the helper so that the received bytes are still there while the decoded frame
    // is looked at.
    std::string bytes;
    const std::optional<RelayFrame> welcome = Greeting(allocation.serverData, bytes);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->type, RelayFrame::Type::Welcome);
    // The owner's token makes the relay greet this socket as the host.
    EXPECT_EQ(welcome->client, protocol::kHostClientId);

    // Made while the first allocation still exists, so one player can hold two at a time.
    const RelayAllocation another = Await(host->Relay().Allocate(1));
    Await(host->Relay().Release(another.allocationId));
    EXPECT_EQ(ReasonOf(host->Relay().GetJoinCode(another.allocationId)), Reason::AllocationNotFound);
    // Releasing is not repeatable: a second release fails just like any other use of an allocation
    // that is gone.
    EXPECT_EQ(ReasonOf(host->Relay().Release(another.allocationId)), Reason::AllocationNotFound);
}

} // namespace
} // namespace brimlet::online::test
