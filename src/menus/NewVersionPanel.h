// Tells the player, once a run, that the server knows a newer version of the game than the running one. Whatever goes
// wrong on the way, the panel simply stays hidden and the menu carries on.

#pragma once

#include "foundation/ui/UITransitionAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

#include <QQuickItem>
#include <QUrl>

namespace brimlet {

class NewVersionPanel : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* panelImage MEMBER _panelImage)
    Q_PROPERTY(QQuickItem* versionText MEMBER _versionText)
    Q_PROPERTY(QQuickItem* closeButton MEMBER _closeButton)
    Q_PROPERTY(brimlet::UITransitionAnimator* uiAnimator MEMBER _uiAnimator)
    Q_PROPERTY(float timeoutSeconds MEMBER _timeoutSeconds)

public:
    /// How the panel comes in when it has no animator.
    static constexpr Seconds kFadeInDuration = 0.4s;

    Q_INVOKABLE void Hide();

    /// Asks the server at `url` for the latest version, and shows the panel when it is newer than the running one.
    Routine CheckAt(QUrl url);

protected:
    void OnCreate() override;

private:
    Routine CheckConfiguredServer();
    void Show(const QString& own, const QString& latest);
    /// In the current language.
    void ShowMessage();

    static inline bool _checkedThisSession = false;

    QPointer<QQuickItem> _panelImage;
    QPointer<QQuickItem> _versionText;
    QPointer<QQuickItem> _closeButton;
    QPointer<UITransitionAnimator> _uiAnimator;
    float _timeoutSeconds = 5;
    QVariantList _versions; ///< The running one and the latest.
};

} // namespace brimlet
