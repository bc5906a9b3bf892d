// brimlet-driver: the whole game, plus a control channel on standard input and output.

#include "app/Game.h"
#include "driver/ControlChannel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

#include <QCommandLineParser>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    using namespace brimlet;

    // Must come before the application object, which picks its platform while it is built. An
    // empty value is replaced here as well, whereas the backend below is left alone even when it
    // is set to an empty string.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    const QGuiApplication application(argc, argv);

    QCommandLineParser flags;
    flags.setApplicationDescription("Plays Brimlet by commands on standard input, one a line: list, click NAME, "
                                    "hover NAME, type TEXT, key NAME, get NAME PROPERTY, advance SECONDS, shot FILE, "
                                    "open SCENE, study, quiz, hostile, quizHostile, quit.");
    flags.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    flags.addHelpOption();
    flags.addOptions({{"seed", "Seeds everything that decides a game.", "N"},
                      {"size", "The size of the window.", "WxH", "1280x720"},
                      {"manual-clock", "Time moves only by the command 'advance'."},
                      {"speed", "Both clocks run X times as fast.", "X", "1"},
                      {"launcher", "Starts as the launcher does."}});
    flags.process(application);

    bool isSeedValid = true;
    if (flags.isSet("seed"))
        Random::Shared() = Random(flags.value("seed").toULongLong(&isSeedValid));
    // "1280x720" splits into 1280 and 720. The height is everything after the first x, so
    // "1280x720x2" leaves "720x2", which reads as 0 and makes the size empty.
    const QSize size(flags.value("size").section('x', 0, 0).toInt(), flags.value("size").section('x', 1).toInt());
    const double speed = flags.value("speed").toDouble();
    // Text that is no number gives a speed of 0, and the negated test also catches NaN. `showHelp`
    // ends the process, so no game starts with such values.
    if (!isSeedValid || size.isEmpty() || !(speed > 0))
        flags.showHelp(2);
    Clock::Instance().SetSpeed(flags.isSet("manual-clock") ? 0 : speed);

    // Built after the seed and the clock's speed are set, so its construction already runs under
    // both.
    Game game(size);
    GameWindow::Instance().KeepSize();
    ControlChannel channel;
    return QGuiApplication::exec();
}
