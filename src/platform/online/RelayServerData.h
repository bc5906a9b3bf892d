// What the relay transport needs to open its socket to an allocation: the address, already `ws` or `wss` and ending
// in the allocation's id, and the bearer token to send with it. The token is the player's secret: never log it.

#pragma once

#include <QByteArray>
#include <QUrl>

namespace brimlet::online {

struct RelayServerData {
    QUrl url;
    QByteArray token;

    bool operator==(const RelayServerData&) const = default;
};

} // namespace brimlet::online
