#include "server/net/WebSocketSession.h"

#include "server/AttackLog.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <array>
#include <list>

namespace brimlet::server {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

constexpr std::chrono::seconds kCloseLimit{5};
constexpr std::size_t kMaxReadBytes = 16 * protocol::kKiB;
constexpr std::size_t kMaxIdleBufferBytes = 4 * protocol::kKiB;

class WebSocketSession final : public Peer, public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(Socket socket, ConnectionLimiter::Ticket ticket, Hub& hub, SendBudget& budget)
        : _stream(std::move(socket)), _ticket(std::move(ticket)), _hub(hub), _account(budget, *_ticket, [this] {
              Attacks().Note(Attack::CutOff, Clock::now());
              Cut();
          })
    {}

    void Accept(const HttpRequest& upgrade, Hub::Handshake handshake)
    {
        _stream.binary(handshake.allocationId.has_value());
        // OnRead limits the size. Beast would reset a client that is still sending, before it has read why.
        _stream.read_message_max(0);
        _stream.auto_fragment(false);
        _stream.control_callback([this](auto, auto) { _hub.Ping(*this, Clock::now()); });
        _stream.async_accept(upgrade, [self = shared_from_this(), handshake = std::move(handshake)](ErrorCode error) {
            if (error)
                return;
            self->_hub.Open(*self, handshake, Clock::now());
            self->Read();
        });
    }

    // The hub never learns of this session, and passes over its leaving.
    void Refuse(const HttpRequest& upgrade, CloseCode code)
    {
        _stream.async_accept(upgrade, [self = shared_from_this(), code](ErrorCode error) {
            if (error)
                return;
            self->Close(code);
            self->Read();
        });
    }

    void Send(std::string message) override
    {
        if (_closeCode || _isCut || !_stream.is_open())
            return;

        const std::size_t cost = policy::CostOf(message.size());
        _backlog.push_back(std::move(message));
        _account.Hold(cost);
        Flush();
    }

    void Close(CloseCode code) override
    {
        if (_closeCode)
            return;
        _closeCode = code;

        _deadline.expires_after(kCloseLimit);
        _deadline.async_wait([session = weak_from_this()](ErrorCode) {
            if (const auto self = session.lock())
                self->Cut();
        });
        // Not at once: this may be running inside the stream's own read, which cannot start a close.
        asio::post(_stream.get_executor(), [self = shared_from_this()] { self->Flush(); });
    }

private:
    // A read is pending for as long as the hub knows this session, and so keeps it alive.
    void Read()
    {
        _stream.async_read_some(_buffer, kMaxReadBytes,
                                [self = shared_from_this()](ErrorCode error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(ErrorCode error)
    {
        if (error)
            return _hub.Leave(*this, Clock::now());

        if (_stream.got_binary() != _stream.binary())
            Close(CloseCode::Malformed);
        else if (_buffer.size() > (_stream.binary() ? protocol::kMaxRelayFrameBytes : protocol::kMaxRequestBytes))
            Close(CloseCode::TooLarge);

        // Whatever a closed socket sends is not heard, and reading it would cost as much as a request.
        if (_closeCode)
            return _hub.Leave(*this, Clock::now());
        if (_stream.is_message_done())
            _hub.Receive(*this, {static_cast<const char*>(_buffer.data().data()), _buffer.size()}, Clock::now());
        else
            return Read();

        _buffer.clear();
        if (_buffer.capacity() > kMaxIdleBufferBytes)
            _buffer.shrink_to_fit();
        Read();
    }

    void Flush()
    {
        if (_isWriting || _isCut || !_stream.is_open())
            return;

        if (!_backlog.empty()) {
            _isWriting = true;
            _stream.async_write(asio::buffer(_backlog.front()),
                                [self = shared_from_this()](ErrorCode error, std::size_t) { self->OnWritten(error); });
        } else if (_closeCode == CloseCode::TooFast) {
            _isWriting = true;
            CloseUnheard();
        } else if (_closeCode) {
            _isWriting = true;
            _stream.async_close(static_cast<std::uint16_t>(*_closeCode), [self = shared_from_this()](ErrorCode) {});
        }
    }

    // A close handshake reads all that the client sends until its own close frame, and a client that is too fast
    // sends much: the kernel holds it instead, until the deadline drops the connection. The close frame is written
    // past the stream, whose pending read is cancelled first so that it cannot answer a ping in between.
    void CloseUnheard()
    {
        ErrorCode ignored;
        _stream.next_layer().cancel(ignored);
        const auto code = static_cast<std::uint16_t>(*_closeCode);
        _closeFrame = {'\x88', '\x02', static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
        asio::async_write(_stream.next_layer(), asio::buffer(_closeFrame),
                          [self = shared_from_this()](ErrorCode error, std::size_t) {
                              if (error)
                                  return self->Cut();
                              self->_stream.next_layer().shutdown(Tcp::socket::shutdown_send, error);
                              // Dropped before the client has read the frame, it might lose it to the reset.
                              self->_deadline.async_wait([self](ErrorCode) { self->Cut(); });
                          });
    }

    void OnWritten(ErrorCode error)
    {
        if (error)
            return Cut();

        _account.Release(policy::CostOf(_backlog.front().size()));
        _backlog.pop_front();
        _isWriting = false;
        Flush();
    }

    // Fails every pending operation, and with the read the hub learns of it.
    void Cut()
    {
        ErrorCode ignored;
        _stream.next_layer().close(ignored);
        _isCut = true;
        // A write in progress still reads the first message.
        _backlog.erase(_isWriting && !_backlog.empty() ? std::next(_backlog.begin()) : _backlog.begin(),
                       _backlog.end());
        _account.Release(_account.Held());
    }

    websocket::stream<Socket, /* deflateSupported */ false> _stream;
    Timer _deadline{_stream.get_executor()};
    ConnectionLimiter::Ticket _ticket;
    Hub& _hub;
    beast::flat_buffer _buffer;
    std::list<std::string> _backlog; // unlike a deque, it takes no memory while empty
    std::array<char, 4> _closeFrame{};
    SendBudget::Account _account;
    bool _isWriting = false;
    bool _isCut = false;
    std::optional<CloseCode> _closeCode;
};

} // namespace

void StartWebSocketSession(Socket socket, ConnectionLimiter::Ticket ticket, const HttpRequest& upgrade, Hub& hub,
                           SendBudget& budget, Hub::Handshake handshake)
{
    std::make_shared<WebSocketSession>(std::move(socket), std::move(ticket), hub, budget)
        ->Accept(upgrade, std::move(handshake));
}

void RefuseWebSocketSession(Socket socket, ConnectionLimiter::Ticket ticket, const HttpRequest& upgrade, Hub& hub,
                            SendBudget& budget, CloseCode code)
{
    std::make_shared<WebSocketSession>(std::move(socket), std::move(ticket), hub, budget)->Refuse(upgrade, code);
}

} // namespace brimlet::server
