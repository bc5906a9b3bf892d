#include "driver/ControlChannel.h"

#include "driver/Commands.h"
#include "platform/engine/Engine.h"

#include <QJsonDocument>

#include <array>
#include <cstdio>
#include <unistd.h>

namespace brimlet {

ControlChannel::ControlChannel() : _input(STDIN_FILENO, QSocketNotifier::Read)
{
    _input.setEnabled(false);
    QObject::connect(&_input, &QSocketNotifier::activated, &_input, [this] { Read(); });

    // One command for each turn of the event loop, so that what a command has set off happens before the next.
    _nextTurn.setSingleShot(true);
    _nextTurn.callOnTimeout([this] { ServeNext(); });

    _startUp.callOnTimeout([this] { AwaitMainMenu(); });
    _startUp.start(std::chrono::ceil<std::chrono::milliseconds>(Clock::kFrame));
}

void ControlChannel::AwaitMainMenu()
{
    if (SceneManager::Instance().ActiveScene() == "MainMenu") {
        _startUp.stop();
        _input.setEnabled(true);
    } else if (Clock::Instance().IsManual()) {
        Clock::Instance().Advance(Clock::kFrame);
    }
}

void ControlChannel::Read()
{
    std::array<char, 4096> buffer{};
    const ssize_t size = read(STDIN_FILENO, buffer.data(), buffer.size());
    _hasInputEnded = size <= 0;
    if (!_hasInputEnded)
        _unserved.append(buffer.data(), size);
    else if (!_unserved.isEmpty())
        _unserved.append('\n');

    // Commands serve the event loop, and must not be interrupted by the next one.
    _input.setEnabled(false);
    _nextTurn.start();
}

void ControlChannel::ServeNext()
{
    const qsizetype end = _unserved.indexOf('\n');
    if (end < 0) {
        if (_hasInputEnded)
            Engine::Quit();
        else
            _input.setEnabled(true);
        return;
    }

    const QString line = QString::fromUtf8(_unserved.left(end));
    _unserved.remove(0, end + 1);
    std::puts(QJsonDocument(RunCommand(line)).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    _nextTurn.start();
}

} // namespace brimlet
