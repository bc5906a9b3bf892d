/*
 * Signs a player in over HTTP, opens its sockets and turns the stream of messages into calls that
 * return an answer, an event or a frame. Waiting goes through Network::Await, which lets the
 * network run until something has arrived or the line has closed. Ask picks its own answer out of
 * the services inbox and leaves events there for NextEvent.
 */
#include "server/support/Client.h"

#include "platform/protocol/Names.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace brimlet::server::test {

std::optional<Reason> Reply::Error() const
{
    const json::value* error = message.as_object().if_contains("error");
    return error ? std::optional(static_cast<Reason>(error->at("reason").as_int64())) : std::nullopt;
}

// Takes a JSON pointer into the result, such as /lobby/id.
const json::value& Reply::At(std::string_view pointer) const
{
    if (Error())
        throw std::runtime_error("refused: " + json::serialize(message));
    return message.at("result").at_pointer(pointer);
}

Client::Client(Network& network, std::string address) : _network(&network), _address(std::move(address))
{
    // The token is still empty for this request. It and the id must be set before ConnectServices,
    // which sends the one and compares the other.
    const HttpReply reply = Post(protocol::path::kSignIn, "");
    if (reply.status != 200)
        throw std::runtime_error("cannot sign in: " + reply.body);

    const json::value credentials = json::parse(reply.body);
    id = credentials.at("playerId").as_string();
    token = credentials.at("token").as_string();
    ConnectServices();
}

Reply Client::Ask(std::string_view op, json::object arguments)
{
    arguments["id"] = ++_lastRequestId;
    arguments["op"] = op;
    services->Send(json::serialize(arguments));

    // The comma keeps request 1 from matching the answer to request 12. This relies on the server
    // writing the id first and without spaces.
    const std::string start = R"({"id":)" + std::to_string(_lastRequestId) + ",";
    std::deque<std::string> events;
    std::string message;
    while (!(message = Next(*services)).starts_with(start))
        events.push_back(message);
    // Events that came before the answer go back to the front in their order, ahead of whatever
    // arrived later.
    services->inbox.insert(services->inbox.begin(), events.begin(), events.end());
    return Reply(json::parse(message));
}

HttpReply Client::Post(const std::string& path, const std::string& body)
{
    return _network->Request({"POST", path, token, _address}, body);
}

json::value Client::NextEvent()
{
    return json::parse(Next(*services));
}

void Client::ConnectServices()
{
    services = Connect(std::nullopt);
    // An empty inbox means the line was closed instead of welcomed. That does not throw; the
    // caller finds the reason in closeCode.
    if (!services->inbox.empty() && NextEvent() != json::value{{"event", "welcome"}, {"playerId", id}})
        throw std::runtime_error("not welcomed");
}

void Client::ConnectRelay(const std::string& allocationId)
{
    relay = Connect(allocationId);
}

std::string Client::NextFrame()
{
    return Next(*relay);
}

CloseCode Client::AwaitClose(const Line& line)
{
    _network->Await([&] { return line.closeCode.has_value(); });
    return *line.closeCode;
}

void Client::Kill() const
{
    services->Kill();
    if (relay)
        relay->Kill();
}

std::shared_ptr<Line> Client::Connect(std::optional<std::string> allocationId)
{
    auto line = _network->Connect({token, _address, std::move(allocationId)});
    _network->Await([&] { return !line->inbox.empty() || line->closeCode; });
    return line;
}

std::string Client::Next(Line& line)
{
    _network->Await([&] { return !line.inbox.empty() || line.closeCode; });
    // The inbox comes before the close code, so messages that arrived ahead of a close can still
    // be read.
    if (line.inbox.empty())
        throw std::runtime_error("closed with " + std::to_string(static_cast<int>(*line.closeCode)));
    std::string message = std::move(line.inbox.front());
    line.inbox.pop_front();
    return message;
}

} // namespace brimlet::server::test
