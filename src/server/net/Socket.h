// Asio's socket and timer, bound to the plain executor: the type-erased default makes every pending operation larger.
#pragma once

#include <utility> // Asio 1.81 uses std::exchange without including it

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

namespace brimlet::server {

namespace asio = boost::asio;

using ErrorCode = boost::system::error_code;
using Tcp = asio::ip::tcp;
using Socket = Tcp::socket::rebind_executor<asio::io_context::executor_type>::other;
using Timer = asio::steady_timer::rebind_executor<asio::io_context::executor_type>::other;

} // namespace brimlet::server
