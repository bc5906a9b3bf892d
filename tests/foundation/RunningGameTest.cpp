// The services of the foundation, tried within the running game.

#include "app/Game.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/SceneNames.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/ConfirmDialog.h"
#include "foundation/ui/ToastManager.h"
#include "foundation/ui/Typewriter.h"
#include "foundation/ui/UITransitionAnimator.h"
#include "platform/engine/Log.h"

#include "support/ComplaintsFail.h"
#include <QQmlComponent>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

class RunningGame : public testing::Test {
protected:
    void SetUp() override
    {
        Advance(2s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    }

    static void Advance(Seconds time) { Clock::Instance().Advance(time); }
    static QQuickItem* Find(const char* name) { return GameWindow::Instance().Stage()->findChild<QQuickItem*>(name); }

private:
    Game _game;
    ComplaintsFail _complaints;
};

TEST_F(RunningGame, EveryControlCanBeMade)
{
    const ResourceFolder controls = ResourceFolder::Content() / "controls";
    for (const QString& name : controls.AssetNames(".qml").filter(QRegularExpression("^(?!Theme$)"))) {
        QQmlComponent file(&Engine::Instance().Qml(), controls.UrlOf(name + ".qml"));
        const std::unique_ptr<QObject> control(
            file.createWithInitialProperties({{"parent", QVariant::fromValue(GameWindow::Instance().Stage())}}));
        EXPECT_TRUE(control) << file.errorString().toStdString();
    }
}

TEST_F(RunningGame, ATransitionRunsWhilePausedAndIgnoresASecondRequest)
{
    const QPointer oldMenu = Find("ExitGame");
    Clock::Instance().SetTimeScale(0);
    CoffeeBeanTransition::Instance()->TransitionToScene(SceneNames::MainMenu);
    CoffeeBeanTransition::Instance()->TransitionToSceneWithAction([] { ADD_FAILURE() << "the second request ran"; });
    Advance(0.3s);
    EXPECT_TRUE(oldMenu);
    EXPECT_EQ(AudioManager::Instance()->MusicSource().CurrentState(), AudioSource::State::Paused);

    Advance(1s);
    EXPECT_FALSE(oldMenu);
    EXPECT_TRUE(Find("ExitGame"));
    EXPECT_FALSE(Find("coffeeBeanImage")->isVisible());
    EXPECT_EQ(AudioManager::Instance()->MusicSource().CurrentState(), AudioSource::State::Playing);
}

TEST_F(RunningGame, StartingOverDoublesNothing)
{
    const AudioManager* audio = AudioManager::Instance();
    SceneManager::Instance().LoadScene(SceneNames::Startup);
    Advance(1s);
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    EXPECT_EQ(GameWindow::Instance().Stage()->findChildren<AudioManager*>(), QList{AudioManager::Instance()});
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(RunningGame, AQuestionIsAnsweredOnceAndItsHideSparesTheNext)
{
    int answers = 0;
    const ConfirmDialog::Question question{.onConfirm = [&] { ++answers; }, .onCancel = [&] { answers += 10; }};
    ASSERT_TRUE(ConfirmDialog::Show(question));
    ConfirmDialog::Instance()->OnConfirmClicked();
    ConfirmDialog::Instance()->OnConfirmClicked();
    KeyBinding::Dispatch(Qt::Key_Escape);
    EXPECT_EQ(answers, 1);

    ConfirmDialog::Show(question);
    Advance(1s);
    EXPECT_TRUE(ConfirmDialog::Instance()->IsVisible());
    KeyBinding::Dispatch(Qt::Key_Escape);
    Advance(1s);
    EXPECT_EQ(answers, 11);
    EXPECT_FALSE(ConfirmDialog::Instance()->IsVisible());
}

TEST_F(RunningGame, ANewToastGetsItsFullTimeEvenWhilePaused)
{
    Clock::Instance().SetTimeScale(0);
    ToastManager::ShowSuccess("first");
    Advance(2s);
    ToastManager::ShowError("second");
    Advance(3.8s);
    EXPECT_TRUE(Find("toastText")->isVisible());
    EXPECT_EQ(Find("toastText")->property("text"), "second");
    Advance(0.3s);
    EXPECT_FALSE(Find("toastText")->isVisible());
    Clock::Instance().SetTimeScale(1);
}

TEST_F(RunningGame, AHiddenPanelCanBeSwitchedToAgain)
{
    QQuickItem* panel = SceneManager::Instance().CreatePersistent("panel");
    UITransitionAnimator animator;
    for (const Seconds pause : {0.05s, 1.0s}) {
        animator.SwitchPanel(panel);
        animator.HidePanel(panel);
        Advance(pause);
        animator.SwitchPanel(panel);
        Advance(1s);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->scale(), 1);
    }
}

TEST_F(RunningGame, TheTypewriterKeepsSurrogatePairsWhole)
{
    QObject text;
    Typewriter::Play(AudioManager::Instance(), &text, "🥐!", 1s);
    EXPECT_EQ(text.property("text"), "🥐");
    Advance(1s);
    EXPECT_EQ(text.property("text"), "🥐!");
}

TEST_F(RunningGame, MusicRemembersOneTrackAndVolumesAreDecibels)
{
    AudioManager& audio = *AudioManager::Instance();
    audio.ChangeMusic("Table");
    audio.ChangeMusic("Story");
    audio.BackToPreviousMusic();
    EXPECT_EQ(audio.MusicSource().Clip(), "Table");

    for (auto [volume, decibels] : {std::pair{1.7F, 0.F}, {-0.2F, -80.F}, {0.1F, -20.F}}) {
        audio.SetMusicVolume(volume);
        EXPECT_NEAR(audio.Mixer().Decibels(AudioManager::MixerMusicParam), decibels, 0.01);
    }
}

} // namespace
} // namespace brimlet
