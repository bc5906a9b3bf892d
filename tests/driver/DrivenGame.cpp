/*
 * Runs the game as a child process and drives it over its standard input and output, one command
 * line for one line of JSON. Exchange writes a command and blocks for the reply, and the clicking,
 * reading and waiting helpers are built on it through Try and Do. Waiting means testing a
 * condition repeatedly and letting time pass in between: with "--manual-clock" among the flags the
 * game's clock is advanced by command, otherwise real time goes by. The temporary home belongs to
 * the object and not to the process, so saves and the log outlast a restart.
 */
#include "driver/DrivenGame.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <stdexcept>

namespace brimlet {
namespace {

// Only a test that is failing anyway waits this long.
constexpr int kPatienceMs = 60'000;
constexpr int kPollMs = 10;

// Throws instead of recording a failure, so code after a call can rely on what was checked.
[[noreturn]] void Fail(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

} // namespace

DrivenGame::DrivenGame(QStringList flags, const QProcessEnvironment& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DataFile depends on this: it looks for the game's folder directly below the temporary home.
    environment.insert("XDG_DATA_HOME", _home.path());
    environment.insert("ALSOFT_DRIVERS", "null");
    environment.insert("LC_ALL", "C.UTF-8");
    // LANGUAGE can choose the language of the interface in spite of LC_ALL, so a value inherited
    // from the tester's session could change the texts.
    environment.remove("LANGUAGE");
    // Inserted last, so a test's own variables win over the settings above.
    environment.insert(variables);

    _process.setProgram(BRIMLET_DRIVER);
    _process.setArguments(flags);
    _process.setProcessEnvironment(environment);
    // Appending keeps the log of earlier runs after a restart, which is what lets Complaints cover
    // them all.
    _process.setStandardErrorFile(_home.filePath("log"), QIODevice::Append);
    Start();
}

DrivenGame::~DrivenGame()
{
    if (_process.state() != QProcess::NotRunning) {
        // The end of its input makes the game quit. A game that has already quit or been killed
        // skips this block, while one left frozen cannot react and uses up the whole wait.
        _process.closeWriteChannel();
        EXPECT_TRUE(_process.waitForFinished(kPatienceMs) && _process.exitStatus() == QProcess::NormalExit &&
                    _process.exitCode() == 0)
            << "the game did not end cleanly";
    }
    // While an exception from Fail unwinds the stack, the test framework has not yet recorded a
    // failure, so exceptions in flight are counted too.
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
        std::cerr << "The game's log:\n" << Log().toStdString();
}

QJsonObject DrivenGame::Try(const QString& command)
{
    const auto answer = Exchange(command);
    if (!answer)
        Fail("no answer to: " + command);
    return *answer;
}

QJsonObject DrivenGame::Do(const QString& command)
{
    // An answer that lacks "ok", such as the empty object from unreadable JSON, counts as a
    // refusal.
    QJsonObject answer = Try(command);
    if (!answer["ok"].toBool())
        Fail(command + ": " + answer["error"].toString());
    return answer;
}

void DrivenGame::Click(const QString& name)
{
    // A button that is still moving in, as a panel grows into place, might not be under the pointer by the time the
    // press arrives; a player's hand waits for it too. Still means in the same place for a few frames.
    constexpr int kStillMs = 80;
    QJsonValue lastRect;
    QElapsedTimer still;
    try {
        WaitUntil(name + " can be clicked and stands still", [&] {
            const auto items = Listed(name);
            const auto clickable =
                std::ranges::find_if(items, [](const QJsonObject& item) { return item["clickable"].toBool(); });
            if (clickable == items.end()) {
                // Forgetting the place makes the item prove itself still again once it becomes
                // clickable.
                lastRect = QJsonValue();
                return false;
            }
            // Stores the new place while comparing it with the previous one. For places A, B, B
            // the first two polls fail, the first because nothing was stored yet, and the third
            // finds no change.
            if (std::exchange(lastRect, (*clickable)["rect"]) != (*clickable)["rect"]) {
                still.start();
                return false;
            }
            // By a manual clock one unchanged poll is enough, since 0.1 seconds of game time lie
            // between two polls. By a real clock polls can come faster than frames, so the time
            // since the last change counts.
            return _process.arguments().contains("--manual-clock") || still.elapsed() >= kStillMs;
        });
    } catch (const std::runtime_error& failure) {
        // What stood in the way, for the reader of the failure.
        const QJsonArray rect = lastRect.toArray();
        throw std::runtime_error(
            std::string(failure.what()) + "; " +
            (rect.isEmpty()
                 ? std::string("it could not be clicked")
                 : "it was still moving, last at " + QJsonDocument(rect).toJson(QJsonDocument::Compact).toStdString()) +
            "; " + Scene() + " offers " + ClickableNames().join(' ').toStdString());
    }
    Do("click " + name);
}

void DrivenGame::FinishFirstRun(const QString& name)
{
    Click("cancelButton");
    // Typed keys go to whatever has the focus, so the question has to be gone before the name is
    // typed.
    WaitUntilGone("cancelButton");
    // The name field has the keyboard as soon as the question is answered.
    WaitUntilShown("nameInput");
    Type(name);
    Key("Return");
    WaitUntilClickable("StartGame");
}

void DrivenGame::StartStudyAlone()
{
    Click("StartGame");
    Click("ConfirmStartNewGame");
    DeclineTheTutorial();
}

void DrivenGame::DeclineTheTutorial()
{
    // Either may turn up, and testing for the offer alone too early would miss one that is still
    // to appear.
    WaitUntil("the table or its offer of the tutorial is shown",
              [&] { return IsClickable("drawCardButton") || IsClickable("DeclineTutorial"); });
    if (IsClickable("DeclineTutorial")) {
        Click("DeclineTutorial");
        WaitUntilGone("DeclineTutorial");
    }
}

bool DrivenGame::IsClickable(const QString& name)
{
    return std::ranges::any_of(Listed(name), [](const QJsonObject& item) { return item["clickable"].toBool(); });
}

QStringList DrivenGame::ClickableNames()
{
    QStringList names;
    for (const QJsonValue item : Do("list")["items"].toArray())
        if (item["clickable"].toBool() && !item["name"].toString().isEmpty())
            names.append(item["name"].toString());
    names.removeDuplicates();
    return names;
}

std::string DrivenGame::TextOf(const QString& name)
{
    const auto items = Listed(name);
    if (items.empty())
        Fail(name + " is not shown");
    // Where several shown items share the name, the first in the listing is read.
    return items.front()["text"].toString().toStdString();
}

QJsonValue DrivenGame::Get(const QString& name, const QString& property)
{
    return Do("get " + name + ' ' + property).value("value");
}

void DrivenGame::WaitUntil(const QString& what, const std::function<bool()>& condition)
{
    // The condition is tested before any time passes, so one that already holds leaves the game's
    // clock untouched. The patience is measured in real time even when the clock is manual.
    for (const QDeadlineTimer patience(kPatienceMs); !condition(); LetTimePass()) {
        if (patience.hasExpired())
            Fail("waited in vain until " + what);
    }
}

void DrivenGame::WaitUntilInStepWithTheNetwork(const QString& what, const std::function<bool()>& condition)
{
    if (!_process.arguments().contains("--manual-clock")) {
        WaitUntil(what, condition);
        return;
    }
    QElapsedTimer sincePoll;
    sincePoll.start();
    for (const QDeadlineTimer patience(kPatienceMs); !condition();) {
        if (patience.hasExpired())
            Fail("waited in vain until " + what);
        _process.waitForFinished(kPollMs);
        // Hands the real time since the last poll to the game: 12 ms become "advance 0.012". A
        // stall of 250 ms is cut to 0.1 seconds, so the game's clock falls behind rather than
        // leaping forward.
        const qint64 passed = std::min<qint64>(sincePoll.restart(), 100);
        Exchange("advance " + QString::number(static_cast<double>(passed) / 1000.0));
    }
}

void DrivenGame::WaitUntilShown(const QString& name)
{
    WaitUntil(name + " is shown", [&] { return IsShown(name); });
}

void DrivenGame::WaitUntilGone(const QString& name)
{
    WaitUntil(name + " is gone", [&] { return !IsShown(name); });
}

void DrivenGame::WaitUntilClickable(const QString& name)
{
    WaitUntil(name + " can be clicked", [&] { return IsClickable(name); });
}

int DrivenGame::Quit()
{
    Do("quit");
    return WaitForExit();
}

int DrivenGame::WaitForExit()
{
    WaitUntil("the game has quit", [this] { return _process.state() == QProcess::NotRunning; });
    return _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
}

void DrivenGame::Kill()
{
    _process.kill();
    // The process has to be over before Start can use the same QProcess again.
    _process.waitForFinished(kPatienceMs);
}

void DrivenGame::Freeze()
{
    ::kill(static_cast<pid_t>(_process.processId()), SIGSTOP);
}

void DrivenGame::Restart(const std::function<void()>& meanwhile)
{
    // A wrong exit code is recorded without stopping the test, and the game is started again all
    // the same.
    EXPECT_EQ(Quit(), 0);
    if (meanwhile)
        meanwhile();
    Start();
}

QString DrivenGame::DataFile(const QString& name) const
{
    return _home.filePath("brimlet/" + name);
}

std::vector<std::string> DrivenGame::Complaints() const
{
    std::vector<std::string> complaints;
    for (const QString& line : Log().split('\n')) {
        // Only these beginnings count, so other warnings in the log are left out.
        if (line.startsWith("error:") || line.startsWith("warning: qrc"))
            complaints.push_back(line.toStdString());
    }
    return complaints;
}

QString DrivenGame::Log() const
{
    QFile file(_home.filePath("log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void DrivenGame::Start()
{
    _process.start();
    if (!_process.waitForStarted(kPatienceMs))
        Fail("the driver did not start: " + _process.errorString());
}

std::optional<QJsonObject> DrivenGame::Exchange(const QString& command)
{
    _process.write(command.toUtf8() + '\n');
    // A reply may arrive in pieces, so reading waits for a whole line. The patience starts afresh
    // with each piece, and the result is empty if the process ends or stays silent.
    while (!_process.canReadLine()) {
        if (!_process.waitForReadyRead(kPatienceMs))
            return std::nullopt;
    }
    return QJsonDocument::fromJson(_process.readLine()).object();
}

std::vector<QJsonObject> DrivenGame::Listed(const QString& name)
{
    std::vector<QJsonObject> found;
    const QJsonArray items = Do("list").value("items").toArray();
    for (const QJsonValue item : items) {
        if (item["name"].toString() == name)
            found.push_back(item.toObject());
    }
    return found;
}

void DrivenGame::Dwell(Seconds duration)
{
    if (_process.arguments().contains("--manual-clock")) {
        Advance(duration);
        return;
    }
    const QDeadlineTimer until(std::chrono::duration_cast<std::chrono::milliseconds>(duration));
    // Waiting for the process to finish serves as a sleep that ends early if the game quits.
    while (!until.hasExpired() && _process.state() != QProcess::NotRunning)
        _process.waitForFinished(static_cast<int>(until.remainingTime()));
}

void DrivenGame::LetTimePass()
{
    // Exchange is used instead of Advance because it does not throw without an answer: WaitForExit
    // gets here while the game may already be gone.
    if (_process.arguments().contains("--manual-clock"))
        Exchange("advance 0.1");
    else
        _process.waitForFinished(kPollMs);
}

} // namespace brimlet
