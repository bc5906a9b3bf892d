// The order in which the components of a scene hear of their life.

#include "platform/engine/Component.h"

#include "platform/engine/Waits.h"

#include <QQuickItem>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

// Writes down each life event under its own name in a trace shared with the fixture, so that one
// list shows the order across several components. Build makes a root and a child in one batch, and
// the tests then destroy, delete or hide items and compare what was heard.
class Witness : public Component {
public:
    Witness(std::string name, Trace& trace) : _name(std::move(name)), _trace(trace) {}

    Routine RingLater()
    {
        co_await Wait(1s);
        Note("ring");
    }

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const char* what) { _trace.push_back(_name + ' ' + what); }

    std::string _name;
    Trace& _trace;
};

class Components : public testing::Test {
public:
    // Runs before the trace is destroyed, so the last events still have somewhere to go. The root
    // is a QPointer, which is null if a test has already destroyed the item, and deleting null
    // does nothing.
    ~Components() override { delete root; }

protected:
    void Build()
    {
        const Component::Batch scene;
        Component::Create<Witness>(root, "root", trace);
        inner = Component::Create<Witness>(child, "child", trace);
    }

    // Hands over the trace and leaves it empty, so each check sees only what came since the last.
    Trace Heard() { return std::exchange(trace, {}); }

    Trace trace;
    QPointer<QQuickItem> root = new QQuickItem;
    QQuickItem* child = new QQuickItem(root);
    Witness* inner = nullptr;
};

TEST_F(Components, AllWakeBeforeAnyStartsAndEndOnceParentsFirst)
{
    Build();
    EXPECT_THAT(Heard(),
                ElementsAre("root create", "root enable", "child create", "child enable", "root start", "child start"));

    Component::Destroy(root);
    // Destroy is given a frame to take effect, after which the root pointer must have become null.
    Clock::Instance().Advance(Clock::kFrame);
    EXPECT_THAT(Heard(), ElementsAre("root disable", "root destroy", "child disable", "child destroy"));
    EXPECT_FALSE(root);
}

TEST_F(Components, EndInTheSameOrderWhenTheirItemIsSimplyDeleted)
{
    Build();
    trace.clear();
    delete root;
    EXPECT_THAT(Heard(), ElementsAre("root disable", "root destroy", "child disable", "child destroy"));
}

TEST_F(Components, StartOnceWhenFirstShownAndLoseTheirRoutinesWhenHidden)
{
    // Hidden before it is built, the child is created but neither enabled nor started until it is
    // shown.
    child->setVisible(false);
    Build();
    EXPECT_THAT(Heard(), ElementsAre("root create", "root enable", "child create", "root start"));

    child->setVisible(true);
    inner->StartRoutine(inner->RingLater());
    // Hiding ends the routine for good: two seconds pass without the ring due after one, although
    // the child is shown again. Nor does it start a second time.
    child->setVisible(false);
    child->setVisible(true);
    Clock::Instance().Advance(2s);
    EXPECT_THAT(Heard(), ElementsAre("child enable", "child start", "child disable", "child enable"));
}

} // namespace
} // namespace brimlet
