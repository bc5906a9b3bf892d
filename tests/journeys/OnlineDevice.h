// What the online journeys share: a player's game on a device of its own against a real server, and the ways to
// wait for the devices to agree.

#pragma once

#include "driver/DrivenGame.h"
#include "journeys/DelayProxy.h"
#include "server/support/ServerProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

// Texts in a failure's message as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace brimlet {

inline std::string Json(const QJsonValue& value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
    return value.isUndefined() ? "nothing" : value.toVariant().toString().toStdString();
}

/// Waits as `game` does, and tells what was still wrong when the patience ran out.
inline void Settle(DrivenGame& game, const QString& what, const std::function<std::string()>& problem)
{
    std::string last;
    try {
        game.WaitUntil(what, [&] {
            last = problem();
            return last.empty();
        });
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + ": " + last);
    }
}

/// A player's game on a device of its own, past its first run. A game started in the home of an earlier one is the
/// same player coming back. A device given a proxy reaches the server through it alone, so that its link can be cut.
class OnlineDevice {
public:
    OnlineDevice(const server::test::ServerProcess& server, QString name, const QStringList& flags = {},
                 const QString& home = {}, const DelayProxy* link = nullptr)
        : name(std::move(name)), game(QStringList{"-launcher"} + flags,
                                      Variables(link ? link->Port() : DelayProxy::RouteTo(server.Port()), home))
    {
        if (home.isEmpty())
            game.FinishFirstRun(this->name);
        else
            game.WaitUntilClickable("StartGame");
    }

    QString Home() const { return QDir::cleanPath(game.DataFile("..")); }

    void OpenMultiplayer()
    {
        game.Click("openMultiplayer");
        game.WaitUntilClickable("ShowModeOptions");
    }

    void SetField(const QString& field, int value)
    {
        game.Click(field);
        game.Key("Ctrl+A");
        game.Type(QString::number(value));
        game.Key("Tab");
        EXPECT_EQ(game.TextOf(field), std::to_string(value)) << field.toStdString();
    }

    /// As host, from the multiplayer menu: opens the online options, lets `setOptions` fill them in, creates the lobby
    /// and gives its code once it has one.
    QString CreateLobby(const std::function<void()>& setOptions = {})
    {
        game.Click("ShowModeOptions");
        if (setOptions)
            setOptions();
        game.Click("ConfirmAndStart");
        game.WaitUntil("the lobby has its code",
                       [&] { return game.IsShown("LeaveLobby") && !game.TextOf("lobbyIdText").empty(); });
        return QString::fromStdString(game.TextOf("lobbyIdText"));
    }

    /// As guest, from the multiplayer menu: joins by the code and, once the host has let it in, gets ready.
    void JoinAndGetReady(const QString& code)
    {
        JoinByCode(code);
        game.WaitUntilClickable("readyButton");
        game.Click("readyButton");
    }

    /// As host: starts as soon as the start button takes a click, and waits until the game's scene is loaded.
    void StartOnceEveryoneIsReady(const std::string& scene = "Study")
    {
        game.WaitUntil("everyone is ready", [&] {
            if (game.IsClickable("startButton"))
                game.Try("click startButton");
            return game.Scene() == scene;
        });
    }

    void JoinByCode(const QString& code)
    {
        game.Click("manualLobbyIdInput");
        game.Key("Ctrl+A");
        game.Type(code);
        game.Click("joinByIdButton");
    }

    /// The toast on screen, read in one look, since it may go at any moment.
    std::string Toast()
    {
        for (const QJsonValue item : game.Do("list").value("items").toArray()) {
            if (item["name"].toString() == "toastText")
                return item["text"].toString().toStdString();
        }
        return {};
    }

    /// This device's client in the session, as the game's inspection of the match `command` gives it.
    QString Client(const QString& command)
    {
        return game.Do(command).value(command).toObject().value("client").toString();
    }

    const QString name;
    DrivenGame game;

private:
    static QProcessEnvironment Variables(std::uint16_t port, const QString& home)
    {
        QProcessEnvironment variables;
        variables.insert("BRIMLET_SERVER", QString("http://127.0.0.1:%1").arg(port));
        if (!home.isEmpty())
            variables.insert("XDG_DATA_HOME", home);
        return variables;
    }
};

} // namespace brimlet
