// The game's way to its server: the address, the start of the services, and a client for each of them. The game keeps
// one for as long as it runs, so that it outlives every routine that awaits one of its clients.

#pragma once

#include "platform/engine/Task.h"
#include "platform/online/Analytics.h"
#include "platform/online/Authentication.h"
#include "platform/online/BugReports.h"
#include "platform/online/LobbyService.h"
#include "platform/online/RelayService.h"
#include "platform/online/ServiceError.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace brimlet::online {

class HttpClient;
class ServicesSocket;

enum class ServicesState { Uninitialized, Initializing, Initialized };

class OnlineServices {
public:
    OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;
    ~OnlineServices();

    /// `http://host:port` or `https://…`, optionally with a path before `/api`; the sockets use `ws` or `wss` on the
    /// same host. Another address ends the sign-in and the socket of the previous one, and asks for a new Initialize.
    void SetServerAddress(const QUrl& address);
    const QUrl& ServerAddress() const;

    /// Readies the clients. It needs no answer from the server, so it succeeds offline too, and fails with a
    /// ServiceError only when no usable address has been set. Once initialized, a further call changes nothing. The
    /// profile is kept for the log: a sign-in lives only in memory, so every run is a new player whatever its profile.
    Task<void> Initialize(QString profile);
    ServicesState State() const { return _state; }
    const QString& Profile() const { return _profile; }

    Authentication& Auth() { return *_auth; }
    LobbyService& Lobbies() { return *_lobbies; }
    RelayService& Relay() { return *_relay; }
    Analytics& Usage() { return *_usage; }
    BugReports& Reports() { return *_reports; }

private:
    ServicesState _state = ServicesState::Uninitialized;
    QString _profile;

    std::unique_ptr<HttpClient> _http;
    std::unique_ptr<Authentication> _auth;
    std::unique_ptr<ServicesSocket> _socket;
    std::unique_ptr<LobbyService> _lobbies;
    std::unique_ptr<RelayService> _relay;
    std::unique_ptr<Analytics> _usage;
    std::unique_ptr<BugReports> _reports;
};

} // namespace brimlet::online
