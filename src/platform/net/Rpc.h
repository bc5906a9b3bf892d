// Calls between the peers of a session, each declared once as a member of its behaviour, with its identifier on the
// wire and its handler; the encoder, the decoder and the check of the sender follow from the declaration:
//
//     ServerRpc<bool> SelectStoryChoiceServerRpc{this, 1400180896, &Player::OnSelectStoryChoice};
//     ClientRpc<std::int32_t, std::int32_t> UpdateCardCounterClientRpc{this, 3128903958, &Player::OnUpdateCardCounter};

#pragma once

#include "platform/net/NetworkBehaviour.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace brimlet::net {

template <class... Args>
class Rpc : public RpcBase {
protected:
    template <class Behaviour, class... Parameters>
    Rpc(Behaviour* behaviour, std::uint32_t id, Direction direction, RpcSenders senders,
        void (Behaviour::*handler)(Parameters...))
        : RpcBase(behaviour, id, direction, senders),
          _handler([behaviour, handler](Args&... arguments) { (behaviour->*handler)(std::move(arguments)...); })
    {
        static_assert((std::is_same_v<std::remove_cvref_t<Parameters>, Args> && ...),
                      "the handler takes the call's arguments");
    }

    static WireWriter Encode(const Args&... arguments)
    {
        WireWriter out;
        (Wire<Args>::Write(out, arguments), ...);
        return out;
    }

private:
    void Receive(WireReader& in) override
    {
        // A braced list reads the arguments from left to right.
        std::tuple<Args...> arguments{Wire<Args>::Read(in)...};
        // A call is exactly its arguments: anything after them means that it was not made by this game.
        if (!in.AtEnd())
            throw WireError("bytes after the arguments");
        std::apply(_handler, arguments);
    }

    std::function<void(Args&...)> _handler;
};

/// From the owner of the object (or, where declared, any client) to the host.
template <class... Args>
class ServerRpc : public Rpc<Args...> {
public:
    template <class Behaviour, class... Parameters>
    ServerRpc(Behaviour* behaviour, std::uint32_t id, void (Behaviour::*handler)(Parameters...),
              RpcSenders senders = RpcSenders::Owner)
        : Rpc<Args...>(behaviour, id, RpcBase::Direction::ToServer, senders, handler)
    {}

    void operator()(const Args&... arguments) { this->SendToServer(this->Encode(arguments...)); }
};

/// From the host to all clients, or to those named.
template <class... Args>
class ClientRpc : public Rpc<Args...> {
public:
    template <class Behaviour, class... Parameters>
    ClientRpc(Behaviour* behaviour, std::uint32_t id, void (Behaviour::*handler)(Parameters...))
        : Rpc<Args...>(behaviour, id, RpcBase::Direction::ToClients, RpcSenders::Owner, handler)
    {}

    void operator()(const Args&... arguments) { this->SendToClients(this->Encode(arguments...), nullptr); }

    void SendTo(const std::vector<ClientId>& clients, const Args&... arguments)
    {
        this->SendToClients(this->Encode(arguments...), &clients);
    }
};

} // namespace brimlet::net
