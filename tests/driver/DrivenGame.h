// One player's game in a driver process, with a home of its own and no sound. Whatever cannot be done throws, which
// fails the test; a failed test shows the game's log.

#pragma once

#include "platform/engine/Time.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brimlet {

class DrivenGame {
public:
    /// Starts the game with the driver's flags, and with further variables in its environment.
    explicit DrivenGame(QStringList flags = {"-launcher", "--manual-clock"}, const QProcessEnvironment& variables = {});
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;
    ~DrivenGame();

    /// Gives the answer to a command, also when it was refused.
    QJsonObject Try(const QString& command);
    QJsonObject Do(const QString& command);

    /// Waits until the item can be clicked and has stopped moving, and clicks it.
    void Click(const QString& name);

    /// Answers what the menu asks on the first run, refusing usage statistics, and waits for the start menu.
    void FinishFirstRun(const QString& name = "Ada");
    /// From the start menu, with no saved game, into a new Study game with the options as they are; the tutorial that
    /// a first game offers is declined.
    void StartStudyAlone();
    /// Once the Study table has opened: declines the tutorial if the first-run window offers it.
    void DeclineTheTutorial();
    void Key(const QString& name) { Do("key " + name); }
    void Type(const QString& text) { Do("type " + text); }
    void Advance(Seconds duration) { Do("advance " + QString::number(duration.count())); }
    /// Lets the game go on for a while by its own clock: a clock moved by hand is moved, a real one is waited for.
    void Dwell(Seconds duration);

    std::string Scene() { return Do("list").value("scene").toString().toStdString(); }
    bool IsShown(const QString& name) { return !Listed(name).empty(); }
    bool IsClickable(const QString& name);
    /// The names of what a click would reach now, each once, in the order of the listing.
    QStringList ClickableNames();
    std::string TextOf(const QString& name);
    QJsonValue Get(const QString& name, const QString& property);

    /// Lets time pass, by hand if the clock is manual, until the condition holds.
    void WaitUntil(const QString& what, const std::function<bool()>& condition);
    void WaitUntilShown(const QString& name);
    void WaitUntilGone(const QString& name);
    void WaitUntilClickable(const QString& name);
    /// As WaitUntil, for what comes over the network: a clock moved by hand never runs ahead of the real one, so that
    /// the game's own time-outs give a slow link the time they would give it in play.
    void WaitUntilInStepWithTheNetwork(const QString& what, const std::function<bool()>& condition);

    /// These give the exit code, which is −1 after a crash. WaitForExit() is for a game that quits by itself.
    int Quit();
    int WaitForExit();
    /// Ends the process at once, as a crash or a pulled plug would.
    void Kill();
    /// Stops the process where it stands, with its connections open and silent, as a device that hangs or walks out
    /// of the Wi-Fi does; Kill() ends it.
    void Freeze();
    /// Kills the game and starts it again in the same home.
    void CrashAndRestart()
    {
        Kill();
        Start();
    }

    /// Quits, does what `meanwhile` does while the game is not running, and starts again in the same home.
    void Restart(const std::function<void()>& meanwhile = {});

    /// The path of a file in the game's data folder, such as its preferences or its save.
    QString DataFile(const QString& name) const;

    /// The errors and the warnings about QML that have been logged in all runs.
    std::vector<std::string> Complaints() const;
    QString Log() const;

private:
    void Start();
    std::optional<QJsonObject> Exchange(const QString& command);
    std::vector<QJsonObject> Listed(const QString& name);
    void LetTimePass();

    QTemporaryDir _home;
    QProcess _process;
};

} // namespace brimlet
