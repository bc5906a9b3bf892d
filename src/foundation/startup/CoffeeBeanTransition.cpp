/*
 * Covers the screen, swaps the scene or runs an action behind the cover, then uncovers it.
 * Requests lead to Begin, which starts GrowAndSwap; Shrink follows once the swap is done, and the
 * music pauses from the start of the growth until the shrink completes.
 */
#include "foundation/startup/CoffeeBeanTransition.h"

#include "foundation/audio/AudioManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"

namespace brimlet {

namespace {

constexpr Seconds kHalfDuration = 0.45s;

} // namespace

void CoffeeBeanTransition::GoTo(const QString& sceneName)
{
    if (CoffeeBeanTransition* transition = Instance())
        transition->TransitionToScene(sceneName);
    else
        SceneManager::Instance().LoadScene(sceneName);
}

void CoffeeBeanTransition::OnCreate()
{
    _coffeeBeanImage->setVisible(false);
    if (BecomeInstanceOrDestroy())
        SceneManager::Instance().KeepAcrossScenes(this);
}

void CoffeeBeanTransition::Begin(const QString& sceneName, std::function<void()> action)
{
    // The routine does not wait for the shrink it starts, so a new request is accepted while the
    // bean is still shrinking.
    if (!_swap.IsRunning())
        _swap = StartRoutine(GrowAndSwap(sceneName, std::move(action)));
}

Routine CoffeeBeanTransition::GrowAndSwap(QString sceneName, std::function<void()> action)
{
    Clock::Instance().SetTimeScale(1);
    _coffeeBeanImage->setVisible(true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PauseMusic();
    AudioManager::PlayOneShot(_growSound);
    if (!sceneName.isEmpty())
        SceneManager::Instance().Prepare(sceneName);

    // Stops a shrink that a new request interrupts, which would otherwise pull the cover back
    // towards 0 while it grows.
    Tween::Kill(_coffeeBeanImage);
    const TweenHandle growing =
        Tween::To(_coffeeBeanImage, "cover", 1, kHalfDuration).Ease(QEasingCurve::InCubic).Play();
    co_await growing;
    co_await NextFrame(); // The full cover is drawn before the swap holds up the frames.

    try {
        if (action)
            action();
    } catch (const std::exception& failure) {
        // A failed action is logged and the routine goes on, since the bean would otherwise stay
        // over the screen.
        Log::Exception(failure);
    }
    if (!sceneName.isEmpty())
        co_await SceneManager::Instance().LoadSceneAsync(sceneName);
    co_await NextFrame();
    Shrink();
}

void CoffeeBeanTransition::Shrink()
{
    AudioManager::PlayOneShot(_shrinkSound);
    Tween::To(_coffeeBeanImage, "cover", 0, kHalfDuration)
        .Ease(QEasingCurve::OutCubic)
        .OnComplete([this] { OnShrinkComplete(); })
        .Play();
}

void CoffeeBeanTransition::OnShrinkComplete()
{
    _coffeeBeanImage->setVisible(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->ContinueMusic();
}

} // namespace brimlet
