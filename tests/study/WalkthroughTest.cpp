// What every guided walk-through shares: however early a player moves on or the walk-through is stopped, the panel
// is left at rest, neither swollen nor lifted by the bounce of its arrival.

#include "study/evaluation/Walkthrough.h"
#include "platform/engine/Clock.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

class Plain : public Walkthrough {
public:
    explicit Plain(Motion motion) : Walkthrough(motion) {}
    void Run() { Begin(Steps()); }
};

TEST(Walkthrough, APanelStoppedInItsArrivalBounceIsLeftAtRest)
{
    struct Case {
        const char* name;
        Walkthrough::Motion motion;
        bool isStopped; ///< Stopped outright, rather than moved on by Next.
    };
    for (const Case& test : {Case{"the year end's swell, Next", Walkthrough::EvaluationMotion, false},
                             Case{"the year end's swell, stopped", Walkthrough::EvaluationMotion, true},
                             Case{"a tutorial's jump, Next", Walkthrough::TutorialMotion, false},
                             Case{"a tutorial's jump, stopped", Walkthrough::TutorialMotion, true}}) {
        SCOPED_TRACE(test.name);
        QObject owner;
        QQuickItem panel;
        auto* walkthrough = Component::Create<Plain>(&owner, test.motion);
        walkthrough->setProperty("panel", QVariant::fromValue(&panel));
        auto steps = walkthrough->property("steps").value<QQmlListProperty<WalkthroughStep>>();
        for (const QPointF position : {QPointF(470, 150), QPointF(40, 130)}) {
            auto* step = new WalkthroughStep(&owner);
            step->panelPosition = position;
            step->panelSize = QSizeF(340, 200);
            steps.append(&steps, step);
        }
        walkthrough->Run();

        // Into the bounce that follows the arrival.
        Clock::Instance().Advance(test.motion.panelMove + 0.1s);
        ASSERT_FALSE(walkthrough->IsTransitioning());
        ASSERT_TRUE(panel.scale() != 1 || panel.y() != 150) << "the panel bounces";
        if (test.isStopped) {
            walkthrough->Stop();
            EXPECT_EQ(panel.position(), QPointF(470, 150));
        } else {
            walkthrough->NotifyCurrentStep();
            Clock::Instance().Advance(2s);
            EXPECT_EQ(panel.position(), QPointF(40, 130));
        }
        EXPECT_EQ(panel.scale(), 1);
    }
}

} // namespace
} // namespace brimlet
