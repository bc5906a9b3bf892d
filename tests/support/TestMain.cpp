// The main() of every test of the game: no display, no sound card, a home of its own, and a clock that moves only by
// Clock::Advance().

#include "platform/engine/Clock.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("ALSOFT_DRIVERS", "null");

    const QGuiApplication application(argc, argv);
    brimlet::Clock::Instance().SetSpeed(0);
    return RUN_ALL_TESTS();
}
