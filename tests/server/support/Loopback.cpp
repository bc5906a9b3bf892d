/*
 * Talks to a server over real TCP sockets on the loopback interface, with plain HTTP requests and
 * WebSocket lines. Lines and requests share one io_context, and their asynchronous work moves on
 * only while Await runs it, on the calling thread, so nothing here needs a lock. A line keeps one
 * read pending while it is reading, and sends its queued messages one after another.
 */
#include "server/support/Loopback.h"

#include "platform/protocol/Names.h"

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace brimlet::server::test {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

constexpr std::chrono::seconds kPatience{60};

// Each pending operation holds a shared_ptr to the line, so the line outlives its handlers even if
// the test lets go of it.
class WebSocketLine final : public Line, public std::enable_shared_from_this<WebSocketLine> {
public:
    explicit WebSocketLine(Socket socket) : _stream(std::move(socket)) {}

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // line. With an allocation id the line is a relay socket and sends binary messages; without
    // one it sends text to the services.
    void Open(const Hub::Handshake& handshake)
    {
        const auto& id = handshake.allocationId;
        _stream.binary(id.has_value());
        _stream.auto_fragment(false);
        _stream.set_option(
            websocket::stream_base::decorator([token = handshake.token](websocket::request_type& request) {
                request.set(beast::http::field::authorization, "Bearer " + token);
            }));
        // The error is not examined: after a failed handshake the first read fails too, and OnRead
        // then sets closeCode.
        _stream.async_handshake("localhost", id ? protocol::path::kRelay + *id : protocol::path::kServices,
                                [self = shared_from_this()](ErrorCode) {
                                    self->Read();
                                    self->PingLater();
                                });
    }

    void Send(std::string message) override
    {
        _outbox.push_back(std::move(message));
        // Beast allows one write at a time. A size of 1 means none was under way; otherwise the
        // running write goes on to this message when it completes.
        if (_outbox.size() == 1)
            Flush();
    }

    // Closes the TCP socket without a close frame, so the line itself reports kCutOff.
    void Kill() override { _stream.next_layer().close(); }

    // Waits for the outbox to drain: with a write under way, the last Flush sends the close frame.
    void Close()
    {
        _isClosing = true;
        if (_outbox.empty())
            Flush();
    }

    // Stopping does not cancel a read that is already pending, so one more message may still be
    // delivered.
    void SetReading(bool isReading)
    {
        _isReading = isReading;
        Read();
    }

private:
    void Read()
    {
        // The flag is set only if reading is on, and it keeps SetReading from starting a second
        // read beside a pending one.
        if (_isReading && !std::exchange(_isReadPending, true))
            _stream.async_read(_buffer,
                               [self = shared_from_this()](ErrorCode error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(ErrorCode error)
    {
        // _isReadPending stays true after an error, so a dead line is not read again.
        if (error) {
            const std::uint16_t code = _stream.reason().code;
            closeCode = code == websocket::close_code::none ? kCutOff : CloseCode{code};
            return;
        }
        Deliver(beast::buffers_to_string(_buffer.data()));
        // async_read appends to the buffer, so without this the next message would begin with the
        // last one.
        _buffer.clear();
        _isReadPending = false;
        Read();
    }

    void Flush()
    {
        if (!_outbox.empty()) {
            _stream.async_write(asio::buffer(_outbox.front()), [self = shared_from_this()](ErrorCode, std::size_t) {
                // The message is removed only now because the write refers to its bytes. Adding to
                // the end of a deque leaves the front in place.
                self->_outbox.pop_front();
                self->Flush();
            });
        } else if (std::exchange(_isClosing, false)) {
            _stream.async_close(websocket::close_code::normal, [self = shared_from_this()](ErrorCode) {});
        }
    }

    // The next ping is timed from the end of the last one, and the first error ends the chain.
    void PingLater()
    {
        _pingTimer.expires_after(protocol::kPingInterval);
        _pingTimer.async_wait([self = shared_from_this()](ErrorCode) {
            self->_stream.async_ping({}, [self](ErrorCode error) {
                if (!error)
                    self->PingLater();
            });
        });
    }

    websocket::stream<Socket, false> _stream;
    // Takes its executor from _stream, so it must be declared after it.
    Timer _pingTimer{_stream.get_executor()};
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    bool _isReading = true;
    bool _isReadPending = false;
    bool _isClosing = false;
};

} // namespace

HttpReply Loopback::Request(const HttpHead& head, const std::string& body)
{
    const std::string reply = Exchange(
        head.address, head.method + " " + head.path + " HTTP/1.1\r\nHost: localhost\r\nAuthorization: Bearer " +
                          head.token + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    // In "HTTP/1.1 200 OK" the text from the first space on is read by stoi as 200. An empty reply
    // has no space, and substr throws.
    return {static_cast<unsigned>(std::stoi(reply.substr(reply.find(' ')))), reply.substr(reply.find("\r\n\r\n") + 4)};
}

std::shared_ptr<Line> Loopback::Connect(const Hub::Handshake& handshake)
{
    auto line = std::make_shared<WebSocketLine>(Dial(handshake.address));
    line->Open(handshake);
    return line;
}

void Loopback::Await(const std::function<bool()>& condition)
{
    const Time deadline = Clock::now() + kPatience;
    // An io_context that ran out of work stays stopped until it is restarted. A result of 0 below
    // means the deadline has passed or no work is left, so this can throw well before the minute
    // is up.
    _io.restart();
    while (!condition())
        if (_io.run_one_until(deadline) == 0)
            throw std::runtime_error("waited in vain");
}

std::string Loopback::Exchange(const std::string& address, const std::string& bytes)
{
    Socket socket = Dial(address);
    std::string reply;
    bool isDone = false;
    asio::async_write(socket, asio::buffer(bytes), [&](ErrorCode error, std::size_t) {
        // The read runs until the server closes the connection, so the error that ends it is
        // expected and means the reply is complete.
        if (error)
            isDone = true;
        else
            asio::async_read(socket, asio::dynamic_buffer(reply), [&](ErrorCode, std::size_t) { isDone = true; });
    });
    Await([&] { return isDone; });
    return reply;
}

Socket Loopback::Dial(const std::string& address)
{
    // Binding to the given address makes it the one the server sees; port 0 lets the system choose
    // a free port. This is how one process can play clients at several addresses.
    Socket socket(_io, Tcp::endpoint(asio::ip::make_address(address), 0));
    socket.set_option(Tcp::no_delay(true));
    socket.connect(_server);
    return socket;
}

void Loopback::SetReading(Line& line, bool isReading)
{
    dynamic_cast<WebSocketLine&>(line).SetReading(isReading);
}

void Loopback::Close(Line& line)
{
    dynamic_cast<WebSocketLine&>(line).Close();
}

} // namespace brimlet::server::test
