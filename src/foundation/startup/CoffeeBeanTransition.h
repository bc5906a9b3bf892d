// Changes the scene, or runs an action, behind a coffee bean that grows over the screen and shrinks away.

#pragma once

#include "platform/engine/AudioSource.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Tween.h"

#include <QQuickItem>

namespace brimlet {

class CoffeeBeanTransition : public brimlet::Component, public Singleton<CoffeeBeanTransition> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* coffeeBeanImage MEMBER _coffeeBeanImage)
    Q_PROPERTY(QString growSound MEMBER _growSound)
    Q_PROPERTY(QString shrinkSound MEMBER _shrinkSound)

public:
    /// A request is ignored while an earlier one has yet to swap.
    void TransitionToScene(const QString& sceneName) { Begin(sceneName, nullptr); }
    void TransitionToSceneWithAction(std::function<void()> action) { Begin({}, std::move(action)); }

    /// The scene behind the bean, or loaded at once where there is no bean.
    static void GoTo(const QString& sceneName);

protected:
    void OnCreate() override;

private:
    void Begin(const QString& sceneName, std::function<void()> action);
    Routine GrowAndSwap(QString sceneName, std::function<void()> action);
    void Shrink();
    void OnShrinkComplete();

    QPointer<QQuickItem> _coffeeBeanImage;
    AudioClip _growSound;
    AudioClip _shrinkSound;
    RoutineHandle _swap;
};

} // namespace brimlet
