/*
 * Maps names to handlers for messages outside any object. Sending goes through
 * NetworkManager::SendNamed, and the manager hands what arrives to Deliver, which also serves the
 * host's messages to itself.
 */
#include "platform/net/CustomMessagingManager.h"

#include "platform/engine/Log.h"
#include "platform/net/NetworkManager.h"

namespace brimlet::net {

void CustomMessagingManager::RegisterNamedMessageHandler(const QString& name, Handler handler)
{
    _handlers[name] = std::move(handler);
}

void CustomMessagingManager::UnregisterNamedMessageHandler(const QString& name)
{
    // An unknown name is no error.
    _handlers.erase(name);
}

void CustomMessagingManager::SendNamedMessage(const QString& name, ClientId to, const WireWriter& payload)
{
    _manager.SendNamed(name, to, payload);
}

void CustomMessagingManager::SendNamedMessage(const QString& name, const std::vector<ClientId>& to,
                                              const WireWriter& payload)
{
    // A client that is listed twice gets the message twice.
    for (const ClientId client : to)
        _manager.SendNamed(name, client, payload);
}

void CustomMessagingManager::Deliver(ClientId sender, const QString& name, std::string_view payload)
{
    const auto found = _handlers.find(name);
    // A message that nobody here has registered for is dropped without a line in the log.
    if (found == _handlers.end())
        return;
    // The handler may unregister itself.
    const Handler handler = found->second;
    WireReader reader(payload);
    // Only reading errors end here; other exceptions of a handler pass on to the caller.
    try {
        handler(sender, reader);
    } catch (const WireError& failure) {
        Log::Error(QString("[Network] Message \"%1\" from client %2 did not read: %3")
                       .arg(name)
                       .arg(sender)
                       .arg(failure.what()));
    }
}

} // namespace brimlet::net
