// The services of the foundation, tried within the running game.

#include "app/Game.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/input/DisplayManager.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/ConfirmDialog.h"
#include "foundation/ui/ToastManager.h"
#include "foundation/ui/Typewriter.h"
#include "foundation/ui/UITransitionAnimator.h"
#include "platform/engine/KeyBinding.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

#include "support/ComplaintsFail.h"
#include <QQmlComponent>
#include <QRegularExpression>
#include <QtTest/qtestmouse.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace brimlet {
namespace {

// Each test gets a fixture of its own and with it a freshly built game, so nothing a test does to
// the singletons' objects needs the game itself to be rebuilt by hand. Tests move time on through
// Advance, look items up by object name, and read the cursor from the stage.
class RunningGame : public testing::Test {
protected:
    void SetUp() override
    {
        // The game needs simulated time to get from its startup to the main menu. If it is not
        // there after two seconds, the fatal assertion keeps the test body from running against
        // the wrong scene.
        Advance(2s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    }

    static void Advance(Seconds time) { Clock::Instance().Advance(time); }
    // Searches the whole tree below the stage and gives null when no item bears the name. After a
    // scene change the same name can find a different item.
    static QQuickItem* Find(const char* name) { return GameWindow::Instance().Stage()->findChild<QQuickItem*>(name); }
    static QPoint CentreOf(const QQuickItem* item) { return item->mapToScene(item->boundingRect().center()).toPoint(); }

    /// A piece written in the test, as if it stood beside the controls, above the whole scene; a minimum of time
    /// passes for it to be laid out.
    static std::unique_ptr<QObject> ShowPiece(const QByteArray& qml)
    {
        // The text is given an address in the controls folder, so that types such as ActionButton
        // resolve as neighbours without an import. No file of that name has to exist.
        QQmlComponent file(&Engine::Instance().Qml());
        file.setData(qml, (ResourceFolder::Content() / "controls").UrlOf("Test.qml"));
        // The stage becomes the visual parent before the piece is completed, but it does not own
        // it. The returned pointer does, so the piece leaves the stage when the caller lets go of
        // it.
        std::unique_ptr<QObject> piece(
            file.createWithInitialProperties({{"parent", QVariant::fromValue(GameWindow::Instance().Stage())}}));
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // only recorded and null is returned. Callers assert on the result before they use it.
        if (!piece)
            ADD_FAILURE() << file.errorString().toStdString();
        Advance(0.1s);
        return piece;
    }

    /// The picture of the drawn cursor, which lies over everything else on the stage.
    static QString CursorPicture()
    {
        const QList<QQuickItem*> onStage = GameWindow::Instance().Stage()->childItems();
        // The cursor is told by its z alone. A piece shown by a test must therefore stay below it,
        // however high it lies above the scene, or its own property would be read instead.
        return (*std::ranges::max_element(onStage, {}, &QQuickItem::z))->property("asset").toString();
    }

private:
    Game _game;
    // Declared after the game, so it is made after it and destroyed before it.
    ComplaintsFail _complaints;
};

TEST_F(RunningGame, EveryControlCanBeMade)
{
    const ResourceFolder controls = ResourceFolder::Content() / "controls";
    // The lookahead leaves out the name Theme alone; a name that merely begins with it would still
    // be tried.
    for (const QString& name : controls.AssetNames(".qml").filter(QRegularExpression("^(?!Theme$)"))) {
        QQmlComponent file(&Engine::Instance().Qml(), controls.UrlOf(name + ".qml"));
        // The control dies at the end of each pass, before the component that made it, so controls
        // do not pile up on the stage.
        const std::unique_ptr<QObject> control(
            file.createWithInitialProperties({{"parent", QVariant::fromValue(GameWindow::Instance().Stage())}}));
        EXPECT_TRUE(control) << file.errorString().toStdString();
    }
}

TEST_F(RunningGame, ATransitionRunsWhilePausedAndIgnoresASecondRequest)
{
    // The menu is replaced by another menu with the same item names, so Find could not tell them
    // apart. The QPointer turns null when the old item is destroyed.
    const QPointer oldMenu = Find("ExitGame");
    Clock::Instance().SetTimeScale(0);
    CoffeeBeanTransition::Instance()->TransitionToScene(SceneNames::MainMenu);
    CoffeeBeanTransition::Instance()->TransitionToSceneWithAction([] { ADD_FAILURE() << "the second request ran"; });
    Advance(0.3s);
    EXPECT_TRUE(oldMenu);
    EXPECT_EQ(AudioManager::Instance()->MusicSource().CurrentState(), AudioSource::State::Paused);

    // The change falls between 0.3 s and 1.3 s after the request. By then the old item is gone, a
    // new one bears its name and the bean is hidden again.
    Advance(1s);
    EXPECT_FALSE(oldMenu);
    EXPECT_TRUE(Find("ExitGame"));
    EXPECT_FALSE(Find("coffeeBeanImage")->isVisible());
    EXPECT_EQ(AudioManager::Instance()->MusicSource().CurrentState(), AudioSource::State::Playing);
}

TEST_F(RunningGame, TheSceneChangesWhollyBehindTheBean)
{
    // What each drawn picture showed of the bean, and the cover when the scene changed.
    QQuickItem* bean = Find("coffeeBeanImage");
    // The old item is expected to die, so it is watched by a QPointer. The bean is held by a plain
    // pointer, since it has to outlive the change of scene.
    const QPointer oldMenu = Find("ExitGame");
    std::vector<double> drawn;
    std::optional<double> coverAtChange;
    std::optional<std::size_t> picturesBeforeChange;
    const QMetaObject::Connection pictures =
        QObject::connect(&GameWindow::Instance(), &QQuickWindow::frameSwapped,
                         [&] { drawn.push_back(bean->isVisible() ? bean->property("cover").toDouble() : 0); });
    const QMetaObject::Connection change =
        QObject::connect(&SceneManager::Instance(), &SceneManager::ActiveSceneChanged, [&] {
            coverAtChange = bean->isVisible() ? bean->property("cover").toDouble() : 0;
            // The count at the change is also the index of the first picture after it: with 20
            // pictures drawn before, drawn[19] is the last of the old scene and drawn[20] the
            // first of the new.
            picturesBeforeChange = drawn.size();
        });
    CoffeeBeanTransition::Instance()->TransitionToScene(SceneNames::MainMenu);
    // Runs until the old menu is gone and the bean hidden. The limit of 120 frames turns a
    // transition that never ends into a failure instead of an endless loop.
    for (int frame = 0; frame < 120 && (oldMenu || bean->isVisible()); ++frame) {
        Advance(Clock::kFrame);
        GameWindow::Instance().grabWindow(); // a picture is drawn at every frame
    }
    // Both lambdas write to locals of the test, while the window and the scene manager live on
    // after it, so the connections must end here.
    QObject::disconnect(pictures);
    QObject::disconnect(change);

    ASSERT_FALSE(oldMenu);
    EXPECT_FALSE(bean->isVisible());
    EXPECT_EQ(coverAtChange, 1.0);
    ASSERT_TRUE(picturesBeforeChange);
    // With no picture before the change, the unsigned index below would wrap round.
    ASSERT_GT(*picturesBeforeChange, 0U);
    EXPECT_EQ(drawn[*picturesBeforeChange - 1], 1.0) << "the last picture of the old scene is wholly covered";
    ASSERT_LT(*picturesBeforeChange, drawn.size());
    EXPECT_EQ(drawn[*picturesBeforeChange], 1.0) << "the first picture of the new scene is wholly covered";
}

TEST_F(RunningGame, StartingOverDoublesNothing)
{
    const AudioManager* audio = AudioManager::Instance();
    SceneManager::Instance().LoadScene(SceneNames::Startup);
    Advance(1s);
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    // One manager on the stage shows that none was added; the same address as before shows that
    // the first was kept, not replaced.
    EXPECT_EQ(GameWindow::Instance().Stage()->findChildren<AudioManager*>(), QList{AudioManager::Instance()});
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(RunningGame, AQuestionIsAnsweredOnceAndItsHideSparesTheNext)
{
    // A confirmation adds 1 and a cancellation 10, so the sum tells which answers came and how
    // often: 1 after the first question, 11 once the second is cancelled.
    int answers = 0;
    const ConfirmDialog::Question question{.onConfirm = [&] { ++answers; }, .onCancel = [&] { answers += 10; }};
    ASSERT_TRUE(ConfirmDialog::Show(question));
    ConfirmDialog::Instance()->OnConfirmClicked();
    ConfirmDialog::Instance()->OnConfirmClicked();
    KeyBinding::Dispatch(Qt::Key_Escape);
    EXPECT_EQ(answers, 1);

    // Asked again with no time in between, so that a hide begun by the first answer, finishing
    // within the next second, would take the new question with it.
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
    // The second toast appears at 2 s, is still there at 5.8 s and gone at 6.1 s. It thus lasts
    // between 3.8 s and 4.1 s from its own start; a countdown left from the first would end it too
    // early.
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
    // The panel is asked for again soon after the hide began, and then a full second after it. The
    // scale must be back at exactly 1 both times.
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
    // The croissant takes two UTF-16 units, so the string has three units but two characters. A
    // step of one unit would show half a pair here.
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

    // Volumes are held within 0 and 1 before 20 · log10 is taken: 1.7 counts as 1 and gives 0 dB,
    // 0.1 gives -20 dB. Zero has no finite logarithm, so -80 dB stands for silence.
    for (auto [volume, decibels] : {std::pair{1.7F, 0.F}, {-0.2F, -80.F}, {0.1F, -20.F}}) {
        audio.SetMusicVolume(volume);
        EXPECT_NEAR(audio.Mixer().Decibels(AudioManager::MixerMusicParam), decibels, 0.01);
    }
}

TEST_F(RunningGame, F11SwitchesTheDisplayStoresTheChoiceAndTellsListeners)
{
    ASSERT_TRUE(DisplayManager::Instance());
    std::vector<bool> heard;
    // Context of the connection and declared after the vector, so it is destroyed first and the
    // lambda cannot write to a dead vector.
    const QObject listener;
    QObject::connect(DisplayManager::Instance(), &DisplayManager::OnFullscreenToggled, &listener,
                     [&](bool isFullscreen) { heard.push_back(isFullscreen); });

    const bool wasFullscreen = GameWindow::Instance().IsFullscreen();
    // Two presses, so the display ends as it began.
    for (const bool isFullscreen : {!wasFullscreen, wasFullscreen}) {
        KeyBinding::Dispatch(Qt::Key_F11);
        EXPECT_EQ(GameWindow::Instance().IsFullscreen(), isFullscreen);
        // The default of -1 matches neither choice, so a value that was never stored fails.
        EXPECT_EQ(Preferences::Instance().GetInt(PlayerPrefsKeys::Fullscreen, -1), isFullscreen ? 1 : 0);
    }
    EXPECT_EQ(heard, (std::vector{!wasFullscreen, wasFullscreen}));
}

TEST_F(RunningGame, TheCursorShowsWhatItPointsAtAndReturnsFromAHeldPictureLater)
{
    const QQuickItem* button = Find("userReportButton");
    ASSERT_TRUE(button && button->isVisible());
    const auto picture = [] { return CursorPicture(); };
    const QPoint onButton = CentreOf(button);
    const QPoint onNothing(4, 4);
    QWindow* window = &GameWindow::Instance();

    QTest::mouseMove(window, onButton);
    EXPECT_EQ(picture(), "ui/CursorPoint");
    QTest::mouseMove(window, onNothing);
    EXPECT_EQ(picture(), "ui/CursorDefault");

    // No time is advanced between press and release. The picture still stands 0.1 s later and has
    // given way at 0.2 s.
    for (auto [held, picturedWhileHeld] :
         {std::pair{Qt::LeftButton, "ui/CursorPoint"}, {Qt::RightButton, "ui/CursorRight"}}) {
        QTest::mousePress(window, held, {}, onNothing);
        EXPECT_EQ(picture(), picturedWhileHeld);
        QTest::mouseRelease(window, held, {}, onNothing);
        Advance(0.1s);
        EXPECT_EQ(picture(), picturedWhileHeld);
        Advance(0.1s);
        EXPECT_EQ(picture(), "ui/CursorDefault");
    }
}

TEST_F(RunningGame, CardSoundsKeepApartInRealTimeAndVaryTheirPitchOnlyWithinTheJitter)
{
    AudioManager& audio = *AudioManager::Instance();
    std::vector<std::pair<QString, float>> played;
    const QObject listener;
    QObject::connect(&audio.EffectsSource(), &AudioSource::OneShotPlayed, &listener,
                     [&](const AudioClip& clip, float pitch) { played.emplace_back(clip, pitch); });

    Clock::Instance().SetTimeScale(0);
    audio.PlayCardEffect(CardSoundType::Positive, 0.1F);
    Advance(0.03s);
    audio.PlayCardEffect(CardSoundType::Negative);
    // Calls come at 0, 0.03 and 0.06 s while game time stands still. The second is dropped and
    // must not restart the gap, or the third, only 0.03 s after it, would be dropped too.
    Advance(0.03s);
    audio.PlayCardEffect(CardSoundType::Neutral);
    Clock::Instance().SetTimeScale(1);

    ASSERT_EQ(played.size(), 2U);
    EXPECT_TRUE(played[0].first.startsWith("CardPositive")) << played[0].first.toStdString();
    // A jitter of 0.1 allows 0.9 to 1.1; without one the pitch is exactly 1.
    EXPECT_GE(played[0].second, 0.9F);
    EXPECT_LE(played[0].second, 1.1F);
    EXPECT_TRUE(played[1].first.startsWith("CardNeutral")) << played[1].first.toStdString();
    EXPECT_EQ(played[1].second, 1.F);
}

TEST_F(RunningGame, TheCursorPrefersATextFieldToTheButtonBelowItAndIgnoresADisabledButton)
{
    const std::unique_ptr<QObject> piece =
        ShowPiece("import QtQuick\n"
                  "Item {\n"
                  "    z: 35000\n"
                  "    ActionButton { objectName: 'below'; width: 400; height: 60 }\n"
                  "    InputField { objectName: 'field'; x: 10; y: 8; width: 200 }\n"
                  "    ActionButton { objectName: 'disabled'; y: 100; interactable: false }\n"
                  "}");
    ASSERT_TRUE(piece);

    const auto part = [&](const char* name) { return piece->findChild<QQuickItem*>(name); };
    ASSERT_TRUE(part("below") && part("field") && part("disabled"));
    const QQuickItem* below = part("below");
    // The field covers x from 10 to 210 on a button 400 wide, so the last point, at x 380, meets
    // the button alone.
    for (auto [point, picture] : {std::pair{CentreOf(part("field")), "ui/CursorText"},
                                  {CentreOf(part("disabled")), "ui/CursorDefault"},
                                  {below->mapToScene({below->width() - 20, 30}).toPoint(), "ui/CursorPoint"}}) {
        QTest::mouseMove(&GameWindow::Instance(), point);
        EXPECT_EQ(CursorPicture(), picture);
    }
}

TEST_F(RunningGame, TheCursorPointsAtWhateverTakesAClickAndAtNothingThatOnlyHovers)
{
    const std::unique_ptr<QObject> piece = ShowPiece(
        "import QtQuick\n"
        "Item {\n"
        "    z: 35000\n"
        "    MouseArea { objectName: 'clickable'; width: 100; height: 50; cursorShape: Qt.PointingHandCursor }\n"
        "    MouseArea { objectName: 'hoverOnly'; y: 100; width: 100; height: 50; hoverEnabled: true }\n"
        "    MouseArea {\n"
        "        objectName: 'switchedOff'; y: 200; width: 100; height: 50\n"
        "        cursorShape: Qt.PointingHandCursor; enabled: false\n"
        "    }\n"
        "    ScrollbarValue { objectName: 'slider'; y: 300 }\n"
        "}");
    ASSERT_TRUE(piece);

    // In this order each expected picture differs from the one before, so a cursor that failed to
    // update would be noticed.
    for (auto [name, picture] : {std::pair{"clickable", "ui/CursorPoint"},
                                 {"hoverOnly", "ui/CursorDefault"},
                                 {"slider", "ui/CursorPoint"},
                                 {"switchedOff", "ui/CursorDefault"}}) {
        const auto* part = piece->findChild<QQuickItem*>(name);
        ASSERT_TRUE(part) << name;
        QTest::mouseMove(&GameWindow::Instance(), CentreOf(part));
        EXPECT_EQ(CursorPicture(), picture) << name;
    }
}

} // namespace
} // namespace brimlet
