/*
 * Passes each request to the single instance, if there is one, and runs it there as one sequence:
 * fade in, pause, fade out, hide.
 */
#include "foundation/ui/ToastManager.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Tween.h"

namespace brimlet {

void ToastManager::Show(const QString& message, ToastType type, Seconds duration)
{
    if (Instance())
        Instance()->ShowInternal(message, type, duration < 0s ? Seconds(Instance()->_defaultDuration) : duration);
}

QString ToastManager::Scene() const
{
    return SceneManager::Instance().ActiveScene();
}

void ToastManager::OnCreate()
{
    // Hidden ahead of the instance check, so that a duplicate does not show its band either.
    _panelGroup->setVisible(false);
    if (!BecomeInstanceOrDestroy())
        return;
    SceneManager::Instance().KeepAcrossScenes(this);
    connect(&SceneManager::Instance(), &SceneManager::ActiveSceneChanged, this, &ToastManager::SceneChanged);
}

void ToastManager::ShowInternal(const QString& message, ToastType type, Seconds duration)
{
    Tween::Kill(_panelGroup);
    _message = message;
    _type = type;
    // Emitted once both fields are set, because message and type share this signal.
    emit Shown();

    _panelGroup->setOpacity(0);
    _panelGroup->setVisible(true);
    // With the default times a toast takes 0.18 + 2.5 + 0.28 = 2.96 seconds.
    Tween::To(_panelGroup, "opacity", 1, Seconds(_fadeInDuration))
        .Then(Tween::Pause(duration))
        .Then(Tween::To(_panelGroup, "opacity", 0, Seconds(_fadeOutDuration)))
        .Realtime()
        .OnComplete([this] { _panelGroup->setVisible(false); })
        .Play();
}

} // namespace brimlet
