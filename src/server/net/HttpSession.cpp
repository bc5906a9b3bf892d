/*
 * Takes a connection through a chain of asynchronous steps: head, body, reply, then draining until
 * the client closes. The head decides the way: an upgrade hands the socket and ticket to a
 * WebSocket session, and any other readable request goes to the API, which admits it by its head
 * and answers it once the body is read. The handler of each step holds the session, so it lives
 * while an operation is pending and closes its socket when none is. One timer, set anew for each
 * phase, closes the socket of a client that stalls.
 */
#include "server/net/HttpSession.h"

#include "platform/protocol/Names.h"
#include "server/HttpApi.h"
#include "server/net/WebSocketSession.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <unistd.h>

namespace brimlet::server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;

// A client that stalls in each phase holds its socket for about 10 + 60 + 10 = 80 seconds.
constexpr std::chrono::seconds kHeadLimit{10};
constexpr std::chrono::seconds kBodyLimit{60};
constexpr std::chrono::seconds kReplyLimit{10};
constexpr std::size_t kMaxHeadBytes = 8 * protocol::kKiB;
constexpr std::size_t kBufferBytes = 16 * protocol::kKiB;

// Gives none without the prefix, but an empty string when nothing follows it: a path equal to
// kRelay still counts as a relay path.
std::optional<std::string> After(std::string_view prefix, std::string_view text)
{
    return text.starts_with(prefix) ? std::optional<std::string>(text.substr(prefix.size())) : std::nullopt;
}

// The same connection, with its reads, writes and timers run by the other context. Empty if it cannot be moved.
std::optional<Socket> MoveTo(asio::io_context& io, Socket& socket)
{
    ErrorCode error;
    const Tcp::endpoint local = socket.local_endpoint(error);
    if (error)
        return std::nullopt;
    const Socket::native_handle_type handle = socket.release(error);
    if (error)
        return std::nullopt;
    Socket moved(io);
    // From the release until assign succeeds no object owns the handle, so a failure must close it
    // here.
    if (moved.assign(local.protocol(), handle, error)) {
        ::close(handle);
        return std::nullopt;
    }
    return moved;
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Socket socket, ConnectionLimiter::Ticket ticket, HttpApi& api, Hub& hub, SendBudget& budget,
                asio::io_context& relay)
        : _socket(std::move(socket)), _ticket(std::move(ticket)), _api(api), _hub(hub), _budget(budget), _relay(relay)
    {}

    void ReadHead()
    {
        _buffer.reserve(kBufferBytes);
        _parser.header_limit(kMaxHeadBytes);
        // Beast checks a declared length against this limit while it parses the head, so a general
        // limit stands here until ReadBody sets the admitted one.
        _parser.body_limit(protocol::kMaxReportBytes);
        CloseAfter(kHeadLimit);
        http::async_read_header(_socket, _buffer, _parser, Then(&HttpSession::OnHead));
    }

private:
    using Step = void (HttpSession::*)(ErrorCode);

    std::function<void(ErrorCode, std::size_t)> Then(Step step)
    {
        return [self = shared_from_this(), step](ErrorCode error, std::size_t) { std::invoke(step, *self, error); };
    }

    void OnHead(ErrorCode error)
    {
        if (error)
            return RefuseUnreadable(error);

        const HttpRequest& request = _parser.get();
        const HttpHead head{.method = request.method_string(),
                            .path = std::string(PathOf(request.target())),
                            .token = After("Bearer ", request[http::field::authorization]).value_or(""),
                            .address = *_ticket};

        auto allocationId = After(protocol::path::kRelay, head.path);
        if (beast::websocket::is_upgrade(request) && allocationId) {
            // A game's frames must not wait behind the services' handlers, nor be read among them.
            if (auto socket = MoveTo(_relay, _socket))
                StartWebSocketSession(std::move(*socket), _ticket, request, _hub, _budget,
                                      {head.token, head.address, std::move(allocationId)});
            // No read is pending now, so the session ends here and its destruction cancels the
            // head's deadline. If the move failed, the connection closes with it.
            return;
        }
        if (beast::websocket::is_upgrade(request) && head.path == protocol::path::kServices)
            return StartWebSocketSession(std::move(_socket), _ticket, request, _hub, _budget,
                                         {head.token, head.address, std::nullopt});
        if (beast::websocket::is_upgrade(request))
            return RefuseWebSocketSession(std::move(_socket), _ticket, request, _hub, _budget, CloseCode::Malformed);
        try {
            _admitted = _api.Admit(head, Clock::now());
        } catch (const Refusal& refusal) {
            return Reply(ToReply(refusal));
        }
        ReadBody();
    }

    void ReadBody()
    {
        // A chunked body declares no length, so it counts as 0 here and meets the parser's limit
        // as it arrives.
        if (_parser.content_length().value_or(0) > _admitted.maxBodyBytes)
            return RefuseUnreadable(http::error::body_limit);
        _parser.body_limit(_admitted.maxBodyBytes);
        CloseAfter(kBodyLimit);
        http::async_read(_socket, _buffer, _parser, Then(&HttpSession::OnBody));
    }

    void OnBody(ErrorCode error)
    {
        if (error)
            return RefuseUnreadable(error);
        Reply(_admitted.answer(_parser.release().body()));
    }

    void RefuseUnreadable(ErrorCode error)
    {
        // Also reached when the deadline has closed the socket: the write and the shutdown then
        // fail, and the session ends.
        Reply(ToReply(
            Refusal(error == http::error::body_limit ? Reason::TooLarge : Reason::BadRequest, error.message())));
    }

    void Reply(HttpReply reply)
    {
        _response.result(reply.status);
        _response.set(http::field::content_type, "application/json");
        _response.set(http::field::cache_control, "no-store");
        _response.keep_alive(false);
        _response.body() = std::move(reply.body);
        _response.prepare_payload();
        CloseAfter(kReplyLimit);
        http::async_write(_socket, _response, Then(&HttpSession::OnReplied));
    }

    void OnReplied(ErrorCode error)
    {
        // The result replaces the write's error, so draining goes on only if the shutdown worked.
        // It ends when the client closes or when the 10 seconds set in Reply, which cover the
        // write too, run out.
        _socket.shutdown(Socket::shutdown_send, error);
        // Drain asks for the buffer's whole maximum: with 100 bytes left in it, 100 + 16384 would
        // exceed 16384 and prepare would throw.
        _buffer.clear();
        Drain(error);
    }

    // Closing with unread input would reset the connection, and a client that is still sending would lose the reply.
    void Drain(ErrorCode error)
    {
        if (!error)
            _socket.async_read_some(_buffer.prepare(kBufferBytes), Then(&HttpSession::Drain));
    }

    void CloseAfter(std::chrono::seconds limit)
    {
        _deadline.expires_after(limit);
        // The pointer is weak, or the timer would keep a finished session and its socket open.
        // Setting a new limit cancels the wait before, whose handler gets an error and does
        // nothing.
        _deadline.async_wait([session = weak_from_this()](ErrorCode error) {
            if (const auto self = session.lock(); self && !error)
                self->_socket.close(error);
        });
    }

    Socket _socket;
    Timer _deadline{_socket.get_executor()};
    ConnectionLimiter::Ticket _ticket;
    HttpApi& _api;
    Hub& _hub;
    SendBudget& _budget;
    asio::io_context& _relay;
    beast::flat_buffer _buffer{kBufferBytes};
    http::request_parser<http::string_body> _parser;
    HttpApi::Admitted _admitted{};
    http::response<http::string_body> _response;
};

} // namespace

void StartHttpSession(Socket socket, ConnectionLimiter::Ticket ticket, HttpApi& api, Hub& hub, SendBudget& budget,
                      asio::io_context& relay)
{
    std::make_shared<HttpSession>(std::move(socket), std::move(ticket), api, hub, budget, relay)->ReadHead();
}

} // namespace brimlet::server
