/*
 * Reports the start from within StartServer, before it returns true.
 */
#include "platform/net/LocalTransport.h"

namespace brimlet::net {

bool LocalTransport::StartServer()
{
    emit Started(kServerClientId);
    return true;
}

} // namespace brimlet::net
