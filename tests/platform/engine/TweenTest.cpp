// Tweens: where they stand at a given time, and how they end.

#include "platform/engine/Tween.h"

#include "platform/engine/Clock.h"
#include "platform/engine/RoutineScope.h"

#include <QQuickItem>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

// Plays tweens on the x and y of a QQuickItem, steps the shared Clock by hand and compares where
// the item stands. The moves are linear and last one second, so a place is the start plus the
// distance times the seconds gone: 0.5s on the way from 0 to 100 gives 50. Two counters tell
// whether the call between the legs and the completion have run, and Await shows that a routine
// waiting for a tween is released.
constexpr double kTolerance = 1e-3;

class Tweens : public testing::Test {
protected:
    Tween Move(const char* property, double end)
    {
        return Tween::To(item.get(), property, end, 1s).Ease(QEasingCurve::Linear);
    }

    /// Out to 100, a call, and on to 300.
    TweenHandle PlayTwoLegs()
    {
        return Move("x", 100)
            .Then(Tween::Call([this] { ++calls; }))
            .Then(Move("x", 300))
            .OnComplete([this] { ++completions; })
            .Play();
    }

    Routine Await(TweenHandle tween) { co_await tween; }

    Clock& clock = Clock::Instance();
    std::unique_ptr<QQuickItem> item = std::make_unique<QQuickItem>();
    int calls = 0;
    int completions = 0;
    RoutineScope routines;
};

TEST_F(Tweens, StayWhereTheyAreWhenKilledAndReleaseWhoeverWaits)
{
    const RoutineHandle waiting = routines.Start(Await(PlayTwoLegs()));
    clock.Advance(0.5s);
    EXPECT_TRUE(waiting.IsRunning());

    Tween::Kill(item.get());
    // Long enough for both legs, so a tween that had merely stopped for a while would show.
    clock.Advance(3s);
    EXPECT_NEAR(item->x(), 50, kTolerance);
    EXPECT_EQ(calls + completions, 0);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(Tweens, RunEverythingLeftExactlyOnceWhenCompleted)
{
    const TweenHandle tween = PlayTwoLegs();
    clock.Advance(0.5s);
    // At 0.5s the first leg is half done, so the call, the second leg and the completion are all
    // still to come.
    Tween::Complete(item.get());
    EXPECT_EQ(item->x(), 300);

    tween.Complete();
    clock.Advance(3s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, EndWithTheirTarget)
{
    const RoutineHandle waiting = routines.Start(Await(PlayTwoLegs()));
    clock.Advance(0.5s);
    item.reset();
    clock.Advance(3s);
    EXPECT_EQ(calls + completions, 0);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(Tweens, BeginEachStepOfASequenceFromWhereTheLastEnded)
{
    Move("x", 100).Then(Tween::Pause(0.5s)).Then(Move("x", 300)).With(Move("y", 10)).Play();
    // The pause holds x at 100 until 1.5s. The second leg then starts from 100 and not from 0,
    // which makes 200 at 2s, while y, joined to that leg by With, is at 5.
    for (const auto& [x, y] : {std::pair{50, 0}, {100, 0}, {100, 0}, {200, 5}, {300, 10}, {300, 10}}) {
        clock.Advance(0.5s);
        EXPECT_NEAR(item->x(), x, kTolerance);
        EXPECT_NEAR(item->y(), y, kTolerance);
    }
}

TEST_F(Tweens, Loop)
{
    struct Case {
        int count;
        Tween::Loop kind;
        std::vector<double> positions;
    };
    // The steps end at 0.75s, 1.5s, 2.25s and so on. At 1.5s the second round is half done; at
    // 2.25s two rounds are over, at 100 or back at 0, while the endless tween is on its third, at
    // 25. The endless case stands last because it goes on moving the item.
    for (const auto& [count, kind, positions] :
         {Case{2, Tween::Loop::Restart, {75, 50, 100, 100}}, Case{2, Tween::Loop::BackAndForth, {75, 50, 0, 0}},
          Case{Tween::kForever, Tween::Loop::BackAndForth, {75, 50, 25, 100, 25}}}) {
        item->setX(0);
        const TweenHandle tween = Move("x", 100).Loops(count, kind).Play();
        for (const double x : positions) {
            clock.Advance(0.75s);
            EXPECT_NEAR(item->x(), x, kTolerance) << count << " loops of kind " << static_cast<int>(kind);
        }
        EXPECT_EQ(tween.IsActive(), count == Tween::kForever);
    }
}

TEST_F(Tweens, MoveInAPausedGameOnlyInRealTime)
{
    Move("x", 100).Play();
    Move("y", 100).Realtime().Play();
    clock.SetTimeScale(0);
    clock.Advance(1s);
    clock.SetTimeScale(1);
    EXPECT_EQ(item->position(), QPointF(0, 100));
}

} // namespace
} // namespace brimlet
