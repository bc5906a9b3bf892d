/*
 * Turns each lobby operation into one request over the services socket and reads the answer back
 * into protocol types. Operations that answer with a lobby go through CallForLobby; the others
 * call the socket themselves. A failure is thrown by the socket's Call and passes through to
 * whoever awaits. Events take the opposite way: the socket hands them to OnEvent, which tells the
 * subscribers of the lobby concerned.
 */
#include "platform/online/LobbyService.h"

#include "platform/online/LobbyJson.h"
#include "platform/online/LobbySubscribers.h"
#include "platform/online/ServiceError.h"
#include "platform/online/ServicesSocket.h"
#include "platform/protocol/Names.h"

#include <QJsonArray>

namespace brimlet::online {
namespace {

using namespace protocol::op;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Leaves playerData out of the request when there is none. UpdatePlayer does not use this and
// sends the member even when empty.
void AddPlayerData(QJsonObject& arguments, const protocol::Data& playerData)
{
    if (!playerData.empty())
        arguments.insert("playerData", ToJson(playerData));
}

} // namespace

// The handler holds a bare pointer to this service, so the destructor has to take it back. The
// subscribers are shared, since each LobbyEvents handle keeps them too.
LobbyService::LobbyService(ServicesSocket& socket) : _socket(socket), _subscribers(std::make_shared<LobbySubscribers>())
{
    _socket.SetEventHandler([this](const QJsonObject& event) { OnEvent(event); });
}

LobbyService::~LobbyService()
{
    // The socket is only referenced here and may live on; an event arriving later would otherwise
    // call into a destroyed service.
    _socket.SetEventHandler({});
}

// Like the other operations, this takes its parameters by value: a coroutine frame then holds its
// own copies, which stay valid across each suspension whatever the caller does with its arguments.
Task<protocol::Lobby> LobbyService::CreateLobby(protocol::LobbyOptions options, protocol::Data playerData)
{
    QJsonObject arguments{
        {"name", Text(options.name)}, {"maxPlayers", options.maxPlayers}, {"isPrivate", options.isPrivate}};
    if (!options.data.empty())
        arguments.insert("data", ToJson(options.data));
    AddPlayerData(arguments, playerData);
    co_return co_await CallForLobby(kCreateLobby, std::move(arguments));
}

Task<protocol::Lobby> LobbyService::JoinLobbyByCode(std::string code, protocol::Data playerData)
{
    QJsonObject arguments{{"code", Text(code)}};
    AddPlayerData(arguments, playerData);
    co_return co_await CallForLobby(kJoinLobbyByCode, std::move(arguments));
}

Task<protocol::Lobby> LobbyService::JoinLobbyById(std::string lobbyId, protocol::Data playerData)
{
    QJsonObject arguments{{"lobbyId", Text(lobbyId)}};
    AddPlayerData(arguments, playerData);
    co_return co_await CallForLobby(kJoinLobbyById, std::move(arguments));
}

Task<std::vector<protocol::Lobby>> LobbyService::QueryLobbies(protocol::LobbyQuery query)
{
    const QJsonObject result = co_await _socket.Call(kQueryLobbies, ToJson(query));
    std::vector<protocol::Lobby> lobbies;
    // Keeps the server's order. An answer without a list gives an empty vector, not a failure.
    for (const QJsonValue lobby : result.value("lobbies").toArray())
        lobbies.push_back(LobbyFromJson(lobby.toObject()));
    co_return lobbies;
}

Task<std::vector<std::string>> LobbyService::GetJoinedLobbies()
{
    const QJsonObject result = co_await _socket.Call(kJoinedLobbies, QJsonObject());
    std::vector<std::string> ids;
    for (const QJsonValue id : result.value("lobbyIds").toArray())
        ids.push_back(id.toString().toStdString());
    co_return ids;
}

Task<protocol::Lobby> LobbyService::GetLobby(std::string lobbyId)
{
    const QJsonObject arguments{{"lobbyId", Text(lobbyId)}};
    co_return co_await CallForLobby(kGetLobby, arguments);
}

Task<protocol::Lobby> LobbyService::UpdatePlayer(std::string lobbyId, protocol::Data playerData)
{
    const QJsonObject arguments{{"lobbyId", Text(lobbyId)}, {"playerData", ToJson(playerData)}};
    co_return co_await CallForLobby(kUpdatePlayer, arguments);
}

Task<void> LobbyService::RemovePlayer(std::string lobbyId, std::string playerId)
{
    const QJsonObject arguments{{"lobbyId", Text(lobbyId)}, {"playerId", Text(playerId)}};
    // The result has nothing to read, but awaiting it still matters: an error from the server is
    // thrown here.
    co_await _socket.Call(kRemovePlayer, arguments);
}

Task<protocol::Lobby> LobbyService::UpdateLobby(std::string lobbyId, protocol::LobbyUpdate update)
{
    QJsonObject arguments{{"lobbyId", Text(lobbyId)}};
    // This tests whether a value is set, not the value itself. An update holding false sends
    // isPrivate as false, while an unset one sends no such member and so asks for no change.
    if (update.isPrivate)
        arguments.insert("isPrivate", *update.isPrivate);
    if (!update.data.empty())
        arguments.insert("data", ToJson(update.data));
    co_return co_await CallForLobby(kUpdateLobby, std::move(arguments));
}

Task<void> LobbyService::SendHeartbeat(std::string lobbyId)
{
    const QJsonObject arguments{{"lobbyId", Text(lobbyId)}};
    co_await _socket.Call(kHeartbeat, arguments);
}

Task<void> LobbyService::DeleteLobby(std::string lobbyId)
{
    const QJsonObject arguments{{"lobbyId", Text(lobbyId)}};
    co_await _socket.Call(kDeleteLobby, arguments);
}

Task<LobbyEvents> LobbyService::SubscribeToLobbyEvents(std::string lobbyId, LobbyEventCallbacks callbacks)
{
    // Connecting comes first, so that a failure throws before anything is registered and no
    // subscriber is left behind without a handle. No request names the lobby: its id serves only
    // to match events on this side.
    co_await _socket.Connect(kAnswerTimeout);
    const int id = _subscribers->Add({.lobbyId = std::move(lobbyId), .callbacks = std::move(callbacks)});
    co_return LobbyEvents(_subscribers, id);
}

// Runs an operation whose result holds the lobby under "lobby". If that member were missing, the
// caller would get the defaults of LobbyFromJson, not an exception.
Task<protocol::Lobby> LobbyService::CallForLobby(const char* op, QJsonObject arguments)
{
    const QJsonObject result = co_await _socket.Call(op, std::move(arguments));
    co_return LobbyFromJson(result.value("lobby").toObject());
}

// A change carries the whole lobby, while a deletion or removal carries only its id. Events with
// other names are ignored, and so are callbacks the subscriber left unset.
void LobbyService::OnEvent(const QJsonObject& event)
{
    const QString name = event.value("event").toString();
    if (name == protocol::event::kLobbyChanged) {
        const protocol::Lobby lobby = LobbyFromJson(event.value("lobby").toObject());
        // Capturing the lobby by reference is enough, since Tell makes all its calls before it
        // returns. Tell also copies the callbacks before each call, so a callback may end its own
        // subscription.
        _subscribers->Tell(lobby.id, [&](const LobbyEventCallbacks& callbacks) {
            if (callbacks.lobbyChanged)
                callbacks.lobbyChanged(lobby);
        });
    } else if (name == protocol::event::kLobbyDeleted) {
        _subscribers->Tell(event.value("lobbyId").toString().toStdString(), [](const LobbyEventCallbacks& callbacks) {
            if (callbacks.lobbyDeleted)
                callbacks.lobbyDeleted();
        });
    } else if (name == protocol::event::kRemovedFromLobby) {
        _subscribers->Tell(event.value("lobbyId").toString().toStdString(), [](const LobbyEventCallbacks& callbacks) {
            if (callbacks.kickedFromLobby)
                callbacks.kickedFromLobby();
        });
    }
}

} // namespace brimlet::online
