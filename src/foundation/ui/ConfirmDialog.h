// The modal question with two answers. Each question is answered once.

#pragma once

#include "platform/engine/KeyBinding.h"
#include "platform/engine/Singleton.h"

#include <QQuickItem>

namespace brimlet {

class ConfirmDialog : public brimlet::Component, public Singleton<ConfirmDialog> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* panelTransform MEMBER _panelTransform)
    Q_PROPERTY(double transitionDuration MEMBER _transitionDuration)
    Q_PROPERTY(QVariantMap texts READ Texts NOTIFY Asked)

public:
    using Action = std::function<void()>;

    struct Question {
        QString header;
        QString message;
        Action onConfirm;
        Action onCancel;
        QString confirmLabel;
        QString cancelLabel;
        Action onEscape; ///< Without one, Escape cancels.
    };

    /// False when no loaded scene has a dialog.
    static bool Show(Question question);

    /// True during the hide animation too.
    bool IsVisible() const { return Item()->isVisible(); }
    void Hide();

    Q_INVOKABLE void OnConfirmClicked() { Answer(_question.onConfirm); }
    Q_INVOKABLE void OnCancelClicked() { Answer(_question.onCancel); }

    QVariantMap Texts() const;

signals:
    void Asked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _escapeKey.reset(); }

private:
    void ShowInternal(Question question);
    void Answer(Action action);

    QPointer<QQuickItem> _panelTransform;
    double _transitionDuration = 0.18;
    Question _question;
    bool _awaitsAnswer = false;
    std::optional<KeyBinding> _escapeKey;
};

} // namespace brimlet
