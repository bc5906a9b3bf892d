/*
 * Builds the clients on one shared HTTP client and one services socket, and keeps the state that
 * says whether they may be used. An address has to be set before Initialize can succeed, and
 * changing it leads back to the uninitialized state.
 */
#include "platform/online/OnlineServices.h"

#include "platform/engine/Log.h"
#include "platform/online/HttpClient.h"
#include "platform/online/ServiceError.h"
#include "platform/online/ServicesSocket.h"

namespace brimlet::online {

// Each client takes references to ones built before it, so the order of the members in the class
// matters. They are destroyed in reverse, which lets LobbyService still reach the socket in its
// destructor.
OnlineServices::OnlineServices()
    : _http(std::make_unique<HttpClient>()), _auth(std::make_unique<Authentication>(*_http)),
      _socket(std::make_unique<ServicesSocket>(*_http, *_auth)), _lobbies(std::make_unique<LobbyService>(*_socket)),
      _relay(std::make_unique<RelayService>(*_socket, *_http)), _usage(std::make_unique<Analytics>(*_http, *_auth)),
      _reports(std::make_unique<BugReports>(*_http, *_auth))
{}

OnlineServices::~OnlineServices() = default;

void OnlineServices::SetServerAddress(const QUrl& address)
{
    // Setting the same address again keeps the sign-in, the connection and the state.
    if (address == _http->Address())
        return;
    // The socket closes while the old address still stands, so no opening or waiting call carries
    // over to the new one.
    _socket->Close();
    _auth->Forget();
    _http->SetAddress(address);
    _http->SetInitialized(false);
    _state = ServicesState::Uninitialized;
}

const QUrl& OnlineServices::ServerAddress() const
{
    return _http->Address();
}

Task<void> OnlineServices::Initialize(QString profile)
{
    if (_state == ServicesState::Initialized)
        co_return;

    _state = ServicesState::Initializing;
    if (!_http->IsUsable()) {
        // Back to the start before throwing, so that a later call can try again once an address is
        // set.
        _state = ServicesState::Uninitialized;
        throw ServiceError(protocol::Reason::Unreachable,
                           QStringLiteral("no usable server address: \"%1\"").arg(_http->Address().toString()));
    }
    _profile = std::move(profile);
    _http->SetInitialized(true);
    _state = ServicesState::Initialized;
    Log::Info(
        QStringLiteral("[Online] Services of %1 ready for profile %2").arg(_http->Address().toString(), _profile));
}

} // namespace brimlet::online
