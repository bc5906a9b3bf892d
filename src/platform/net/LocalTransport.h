// The transport of a host that plays alone: no socket, no guests, nothing to wait for.

#pragma once

#include "platform/net/Transport.h"

namespace brimlet::net {

class LocalTransport : public Transport {
    Q_OBJECT

public:
    using Transport::Transport;

    bool StartServer() override;
    bool StartClient() override { return false; }
    void Send(ClientId, const QByteArray&) override {}
    void DisconnectRemoteClient(ClientId) override {}
    void Shutdown() override {}
    int GetCurrentRtt(ClientId) const override { return 0; }
};

} // namespace brimlet::net
