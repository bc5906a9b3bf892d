// Game time against real time, stepped and running.

#include "platform/engine/Clock.h"

#include <QEventLoop>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

// Drives the one shared clock in two ways: by hand with Advance, and by itself at a set speed
// inside an event loop. Both tests put back what they change, since other tests step the same
// clock.
TEST(Clock, ScalesPendingGameTimeAndLeavesRealTimeAlone)
{
    Clock& clock = Clock::Instance();
    // One second passes at normal speed, leaving one of game time. At scale 2 that takes half a
    // second, so the alarm rings at 1.5; at 0.5 it takes two, so at 3. At 0 it never rings and -1
    // remains.
    for (const auto& [scale, gameAlarmAt] : {std::pair{1.0, 2.0}, {2.0, 1.5}, {0.5, 3.0}, {0.0, -1.0}}) {
        const Seconds start = clock.Now(TimeBase::Real);
        const auto elapsed = [&] { return (clock.Now(TimeBase::Real) - start).count(); };
        double gameRang = -1;
        double realRang = -1;
        const Alarm game = clock.After(2s, TimeBase::Game, [&] { gameRang = elapsed(); });
        const Alarm real = clock.After(2s, TimeBase::Real, [&] { realRang = elapsed(); });

        clock.Advance(1s);
        clock.SetTimeScale(scale);
        clock.Advance(4s);
        clock.SetTimeScale(1);

        EXPECT_NEAR(gameRang, gameAlarmAt, 1e-6) << "scale " << scale;
        EXPECT_NEAR(realRang, 2, 1e-6) << "scale " << scale;
    }
}

TEST(Clock, WakesByItselfForAlarmsAndFramesWhenRunning)
{
    Clock& clock = Clock::Instance();
    QEventLoop loop;
    Alarm frame;
    const Seconds start = clock.Now();
    const Alarm alarm = clock.After(10s, TimeBase::Game, [&] { frame = clock.OnNextFrame([&] { loop.quit(); }); });

    // At a thousandfold speed the ten seconds pass in about ten milliseconds.
    clock.SetSpeed(1000);
    loop.exec();
    clock.SetSpeed(0);
    EXPECT_GE(clock.Now() - start, 10s);
}

} // namespace
} // namespace brimlet
