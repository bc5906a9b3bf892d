// Routines end with their owner wherever they stand, and never hang on something that will not come.

#include "platform/engine/RoutineScope.h"
#include "platform/engine/Waits.h"
#include "support/LogRecorder.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

#include <stdexcept>

namespace brimlet {
namespace {

using testing::ElementsAre;

// Starts coroutines in a RoutineScope, steps the shared Clock by hand and compares the trace they
// leave. Scope guards write the "gone" lines, so a coroutine that is destroyed while suspended
// leaves a mark too, and Outer awaiting Inner shows the order in which a nested pair unwinds. The
// owner is optional so that a test, or a routine from within, can end it early.
class Routines : public testing::Test {
protected:
    Routine Inner(std::function<void()> action)
    {
        const auto cleanUp = qScopeGuard([this] { trace.emplace_back("inner gone"); });
        co_await Wait(1s);
        action();
        trace.emplace_back("acted");
    }

    Routine Outer(std::function<void()> action)
    {
        const auto cleanUp = qScopeGuard([this] { trace.emplace_back("outer gone"); });
        co_await Inner(action);
        trace.emplace_back("returned");
    }

    Routine Listen(const QObject* sender)
    {
        const bool wasSignalled = co_await Signalled(sender, &QObject::objectNameChanged, 2s);
        trace.emplace_back(wasSignalled ? "signalled" : "gave up");
    }

    Clock& clock = Clock::Instance();
    std::vector<std::string> trace;
    // Stays below trace: members are destroyed in reverse order, so guards that run as the scope
    // ends can still write.
    std::optional<RoutineScope> owner{std::in_place};
};

TEST_F(Routines, UnwindWhenTheOwnerDiesDuringAWait)
{
    const RoutineHandle handle = owner->Start(Outer([] {}));
    clock.Advance(0.5s);
    EXPECT_TRUE(handle.IsRunning());

    owner.reset();
    clock.Advance(1s);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(trace, ElementsAre("inner gone", "outer gone"));
}

TEST_F(Routines, GoNoFurtherThanTheNextSuspensionAfterKillingTheirOwner)
{
    owner->Start(Outer([this] { owner.reset(); }));
    clock.Advance(2s);
    // The running Inner goes on after the reset and writes "acted", but its end is a suspension,
    // so Outer never gets to "returned".
    EXPECT_THAT(trace, ElementsAre("acted", "inner gone", "outer gone"));
}

TEST_F(Routines, DoNotResumeWhenStoppedByOneDueInTheSameFrame)
{
    RoutineScope other;
    other.Start(Inner([this] { owner.reset(); }));
    owner->Start(Outer([] { ADD_FAILURE() << "resumed without an owner"; }));
    clock.Advance(2s);
    // Both waits end at 1s and the other scope's routine started first. Its action destroys the
    // owner's pair, which accounts for the first two lines, before it writes its own two.
    EXPECT_THAT(trace, ElementsAre("inner gone", "outer gone", "acted", "inner gone"));
}

TEST_F(Routines, EndAloneWithOneLogLineOnAnException)
{
    const LogRecorder log;
    owner->Start(Outer([] { throw std::runtime_error("spilt milk"); }));
    owner->Start(Inner([] {}));
    clock.Advance(1s);
    EXPECT_THAT(log.Lines(), ElementsAre("spilt milk"));
    EXPECT_THAT(trace, ElementsAre("inner gone", "outer gone", "acted", "inner gone"));
}

TEST_F(Routines, AwaitASignalUntilItComesItsSenderDiesOrRealTimeRunsOut)
{
    QObject prompt;
    QObject late;
    auto mortal = std::make_unique<QObject>();
    for (const QObject* sender : {&prompt, mortal.get(), &late})
        owner->Start(Listen(sender));
    clock.SetTimeScale(0);

    prompt.setObjectName("now");
    mortal.reset();
    clock.Advance(1.9s);
    EXPECT_THAT(trace, ElementsAre("signalled", "gave up"));

    clock.Advance(0.1s);
    late.setObjectName("too late");
    // 1.9s and 0.1s make up the 2s that Listen allows, although game time stands still at scale 0.
    EXPECT_THAT(trace, ElementsAre("signalled", "gave up", "gave up"));
    // The clock is shared by the whole process, so later tests would inherit the stopped time.
    clock.SetTimeScale(1);
}

} // namespace
} // namespace brimlet
