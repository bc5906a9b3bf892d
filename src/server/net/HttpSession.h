// The start of every connection: one HTTP request, which is either answered or upgraded to a WebSocket.
#pragma once

#include "server/net/ConnectionLimiter.h"
#include "server/net/SendBudget.h"

namespace brimlet::server {

class HttpApi;
class Hub;

// An upgrade to a relay socket moves the connection to the relay's context.
void StartHttpSession(Socket socket, ConnectionLimiter::Ticket ticket, HttpApi& api, Hub& hub, SendBudget& budget,
                      asio::io_context& relay);

} // namespace brimlet::server
