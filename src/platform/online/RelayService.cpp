/*
 * Asks for relay allocations over the services socket and turns each answer into what the relay
 * transport needs to connect. Allocate and Join both end in AllocationOf, which adds the address
 * and token on this side, since only the allocation's id is read from the answer. Errors thrown by
 * the socket's Call pass through unchanged.
 */
#include "platform/online/RelayService.h"

#include "platform/online/HttpClient.h"
#include "platform/online/ServicesSocket.h"
#include "platform/protocol/Names.h"

namespace brimlet::online {

using namespace protocol::op;

RelayService::RelayService(ServicesSocket& socket, const HttpClient& http) : _socket(socket), _http(http) {}

Task<RelayAllocation> RelayService::Allocate(int maxGuests)
{
    const QJsonObject arguments{{"maxGuests", maxGuests}};
    const QJsonObject result = co_await _socket.Call(kAllocateRelay, arguments);
    co_return AllocationOf(result.value("allocationId").toString().toStdString());
}

// Only the code is returned, without server data: the owner already has that from Allocate. An
// answer lacking the code gives an empty text.
Task<std::string> RelayService::GetJoinCode(std::string allocationId)
{
    const QJsonObject arguments{{"allocationId", QString::fromStdString(allocationId)}};
    const QJsonObject result = co_await _socket.Call(kRelayJoinCode, arguments);
    co_return result.value("joinCode").toString().toStdString();
}

Task<RelayAllocation> RelayService::Join(std::string joinCode)
{
    const QJsonObject arguments{{"joinCode", QString::fromStdString(joinCode)}};
    const QJsonObject result = co_await _socket.Call(kJoinRelay, arguments);
    co_return AllocationOf(result.value("allocationId").toString().toStdString());
}

Task<void> RelayService::Release(std::string allocationId)
{
    const QJsonObject arguments{{"allocationId", QString::fromStdString(allocationId)}};
    co_await _socket.Call(kReleaseRelay, arguments);
}

// Makes no request of its own. It has to run after the call that allocated or joined, while the
// socket still holds the token used for it.
RelayAllocation RelayService::AllocationOf(std::string allocationId) const
{
    // The relay knows the player by the token of the socket that allocated or joined.
    RelayServerData serverData{
        .url = _http.SocketUrl(protocol::path::kRelay + QString::fromStdString(allocationId)),
        .token = _socket.Token(),
    };
    // The id is moved only now, because the address above is built from it.
    return {.allocationId = std::move(allocationId), .serverData = std::move(serverData)};
}

} // namespace brimlet::online
