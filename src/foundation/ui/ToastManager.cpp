#include "foundation/ui/ToastManager.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Tween.h"

namespace brimlet {

namespace {

constexpr Seconds kFadeInDuration = 0.18s;
constexpr Seconds kFadeOutDuration = 0.28s;
constexpr Seconds kDefaultDuration = 2.5s;

} // namespace

void ToastManager::Show(const QString& message, ToastType type, Seconds duration)
{
    if (Instance())
        Instance()->ShowInternal(message, type, duration < 0s ? kDefaultDuration : duration);
}

void ToastManager::OnCreate()
{
    _panelGroup->setVisible(false);
    if (BecomeInstanceOrDestroy())
        SceneManager::Instance().KeepAcrossScenes(this);
}

void ToastManager::ShowInternal(const QString& message, ToastType type, Seconds duration)
{
    Tween::Kill(_panelGroup);
    _message = message;
    _type = type;
    emit Shown();

    _panelGroup->setOpacity(0);
    _panelGroup->setVisible(true);
    Tween::To(_panelGroup, "opacity", 1, kFadeInDuration)
        .Then(Tween::Pause(duration))
        .Then(Tween::To(_panelGroup, "opacity", 0, kFadeOutDuration))
        .Realtime()
        .OnComplete([this] { _panelGroup->setVisible(false); })
        .Play();
}

} // namespace brimlet
