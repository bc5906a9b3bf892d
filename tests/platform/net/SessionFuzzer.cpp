// Hands any bytes to a host and to a guest as messages of their session, from a guest and from the host. Whatever
// arrives, neither may crash, leak or let a guest do what only the host or an owner may: the host's object, owned by
// nobody the guest could be, must keep its value.

#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkVariable.h"
#include "platform/net/Rpc.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>

namespace brimlet::net {
namespace {

class Piece : public NetworkBehaviour {
public:
    NetworkVariable<std::int32_t> count{this, "count", 7};
    NetworkVariable<FixedString128> name{this, "name"};
    NetworkVariable<bool> flag{this, "flag"};

    ServerRpc<std::int32_t> SetCountServerRpc{this, 1, &Piece::OnSetCount};
    ServerRpc<QString, std::vector<FixedString64>> AnyoneServerRpc{this, 2, &Piece::OnAnything, RpcSenders::Anyone};
    ClientRpc<std::vector<std::int32_t>, std::vector<ClientId>, std::vector<bool>, ClientId> ShowClientRpc{
        this, 3, &Piece::OnShow};

private:
    void OnSetCount(std::int32_t value) { count = value; }
    void OnAnything(const QString&, const std::vector<FixedString64>&) {}
    void OnShow(const std::vector<std::int32_t>&, const std::vector<ClientId>&, const std::vector<bool>&, ClientId) {}
};

class Line : public Transport {
public:
    bool StartServer() override { return true; }
    bool StartClient() override { return true; }
    void Send(ClientId, const QByteArray&) override {}
    void DisconnectRemoteClient(ClientId) override {}
    void Shutdown() override {}
    int GetCurrentRtt(ClientId) const override { return 0; }

    void Deliver(ClientId from, const QByteArray& message) { emit Received(from, message); }
    void Join(ClientId client) { emit PeerConnected(client, "guest"); }
};

QObject* MakePiece(QObject& parent)
{
    auto* root = new QObject(&parent);
    Component::Create<NetworkObject>(root)->SetPrefab("Piece");
    Component::Create<Piece>(root);
    return root;
}

void Require(bool condition, const char* promise)
{
    if (!condition) {
        std::cerr << "broken: " << promise << '\n';
        std::abort();
    }
}

} // namespace
} // namespace brimlet::net

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet::net;
    QObject roots;
    Line hostWire;
    Line guestWire;
    NetworkManager host;
    NetworkManager guest;
    for (NetworkManager* manager : {&host, &guest}) {
        manager->RegisterPrefab("Piece", [&roots] { return MakePiece(roots); });
        manager->SceneManager().SetLoader([](const QString&, std::function<void()> loaded) { loaded(); });
    }
    host.SetTransport(&hostWire);
    guest.SetTransport(&guestWire);
    host.StartHost();
    hostWire.Join(1);
    QObject* hosts = MakePiece(roots);
    host.Spawn(*hosts->findChild<NetworkObject*>(), kServerClientId, false);
    guest.StartClient();

    // Each message is a byte that picks its receiver, two bytes of length and the message.
    for (std::size_t at = 0; at + 3 <= size;) {
        const bool toHost = data[at] % 2 == 0;
        const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        const QByteArray message(reinterpret_cast<const char*>(data + at + 3), static_cast<qsizetype>(length));
        at += 3 + length;
        if (toHost)
            hostWire.Deliver(1, message);
        else
            guestWire.Deliver(kServerClientId, message);
        QCoreApplication::processEvents();
    }

    Require(hosts->findChild<Piece*>()->count == 7, "a guest cannot change what the host's object holds");
    host.Shutdown();
    guest.Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
