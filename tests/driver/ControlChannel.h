// Answers each line of standard input with one line of JSON, from the moment the main menu is the active scene. The
// end of the input quits the game.

#pragma once

#include <QSocketNotifier>
#include <QTimer>

namespace brimlet {

class ControlChannel {
public:
    ControlChannel();

private:
    void AwaitMainMenu();
    void Read();
    void ServeNext();

    QTimer _startUp;
    QTimer _nextTurn;
    QSocketNotifier _input;
    QByteArray _unserved;
    bool _hasInputEnded = false;
};

} // namespace brimlet
