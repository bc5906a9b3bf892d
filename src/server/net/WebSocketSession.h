// A services or relay socket: it carries messages to the hub, and queues the hub's messages for the client.
#pragma once

#include "server/Hub.h"
#include "server/net/ConnectionLimiter.h"
#include "server/net/SendBudget.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

namespace brimlet::server {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

void StartWebSocketSession(Socket socket, ConnectionLimiter::Ticket ticket, const HttpRequest& upgrade, Hub& hub,
                           SendBudget& budget, Hub::Handshake handshake);

// Completes the handshake and closes at once, for a client that would not be shown why a handshake failed.
void RefuseWebSocketSession(Socket socket, ConnectionLimiter::Ticket ticket, const HttpRequest& upgrade, Hub& hub,
                            SendBudget& budget, CloseCode code);

} // namespace brimlet::server
