// Named messages: payloads of the game's own format, sent reliably and in order under a name, outside any object.

#pragma once

#include "platform/net/Wire.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace brimlet::net {

class NetworkManager;

class CustomMessagingManager {
public:
    using Handler = std::function<void(ClientId sender, WireReader& payload)>;

    explicit CustomMessagingManager(NetworkManager& manager) : _manager(manager) {}

    /// Registering a name again replaces its handler.
    void RegisterNamedMessageHandler(const QString& name, Handler handler);
    void UnregisterNamedMessageHandler(const QString& name);

    /// A guest sends only to the host (client 0); the host to any client, its own included, which hears it at
    /// once. Nothing is sent while no session is listening.
    void SendNamedMessage(const QString& name, ClientId to, const WireWriter& payload);
    void SendNamedMessage(const QString& name, const std::vector<ClientId>& to, const WireWriter& payload);

private:
    friend class NetworkManager;

    /// A payload that does not read ends its handler, with a line in the log.
    void Deliver(ClientId sender, const QString& name, std::string_view payload);

    NetworkManager& _manager;
    std::map<QString, Handler> _handlers;
};

} // namespace brimlet::net
