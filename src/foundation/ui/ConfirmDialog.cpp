/*
 * Shows one question at a time, with both buttons and Escape leading to Answer, which accepts a
 * single answer per question.
 */
#include "foundation/ui/ConfirmDialog.h"

#include "platform/engine/Tween.h"

namespace brimlet {

bool ConfirmDialog::Show(Question question)
{
    if (!Instance())
        return false;
    Instance()->ShowInternal(std::move(question));
    return true;
}

void ConfirmDialog::Hide()
{
    _awaitsAnswer = false;
    Tween::Kill(_panelTransform);
    Tween::To(_panelTransform, "scale", 0.9, Seconds(_transitionDuration))
        .Realtime()
        .OnComplete([this] { Item()->setVisible(false); })
        .Play();
}

QVariantMap ConfirmDialog::Texts() const
{
    return {{"header", _question.header},
            {"message", _question.message},
            {"confirmLabel", _question.confirmLabel},
            {"cancelLabel", _question.cancelLabel}};
}

void ConfirmDialog::OnCreate()
{
    if (BecomeInstanceOrDestroy())
        Item()->setVisible(false);
}

void ConfirmDialog::OnEnable()
{
    _escapeKey.emplace(Qt::Key_Escape,
                       [this] { Answer(_question.onEscape ? _question.onEscape : _question.onCancel); });
}

void ConfirmDialog::ShowInternal(Question question)
{
    _question = std::move(question);
    _awaitsAnswer = true;
    emit Asked();

    Item()->setVisible(true);
    _panelTransform->forceActiveFocus();
    // A hide still under way would make the item invisible on completion and take the new question
    // with it.
    Tween::Kill(_panelTransform);
    _panelTransform->setScale(0.85);
    Tween::To(_panelTransform, "scale", 1, Seconds(_transitionDuration)).Ease(QEasingCurve::OutBack).Realtime().Play();
}

// Taken by value, because the action may call Show and so replace _question, which owns the
// original.
void ConfirmDialog::Answer(Action action)
{
    if (!_awaitsAnswer)
        return;
    // Hiding first lets the action open another question, which a later Hide would close.
    Hide();
    if (action)
        action();
}

} // namespace brimlet
