/*
 * Keeps two figures for a row: the stored total, which jumps to the new value, and the text on
 * screen, which catches up by counting. UpdateValue counts from the text, so a count that is cut
 * short carries on from what the player sees, while AnimateTo counts from the stored total. The
 * pulse and the shrinking both play on the row item, so killing that item's tweens stops whichever
 * is running. The vanishing flag is raised before the row starts to shrink and decides whether a
 * later total pulses the row, rescues it or leaves it to go.
 */
#include "study/table/TransactionEntry.h"

#include "foundation/ui/NumberAnimator.h"

#include <QVariant>

namespace brimlet {

namespace {

constexpr double kPulseScale = 1.1;
constexpr Seconds kPulseDuration = 0.2s;
constexpr Seconds kVanishDelay = 0.15s;
constexpr Seconds kVanishDuration = 0.25s;
constexpr Seconds kFadeDuration = 0.2s;

// Without a text this gives an invalid colour, which SetColor ignores, so a missing item or an
// unset colour token leaves the colours as they are.
QColor ColorOf(const QObject* text)
{
    return text ? text->property("color").value<QColor>() : QColor();
}

void SetColor(QObject* text, const QColor& color)
{
    if (text && color.isValid())
        text->setProperty("color", color);
}

} // namespace

void TransactionEntry::OnCreate()
{
    _normalLabelColor = ColorOf(_labelText);
    _normalValueColor = ColorOf(_valueText);
}

void TransactionEntry::Setup(AccountCategory category, const QString& label, int amount)
{
    _category = category;
    SetCurrentValue(amount);
    SetLabel(label);
    SetColor(_valueText, _valueTextColor);
    // The token's colour also becomes the normal one; otherwise clearing a highlight would bring
    // back the colour read in OnCreate.
    if (_valueTextColor.isValid())
        _normalValueColor = _valueTextColor;
    ShowMoney(amount);
}

void TransactionEntry::SetLabel(const QString& label)
{
    if (_labelText)
        _labelText->setProperty("text", label);
}

void TransactionEntry::UpdateValue(int newTotalValue)
{
    if (!_valueText)
        return;
    // This comes before the pulse, because ComeBack lowers the flag that the pulse checks.
    if (_isVanishing && (newTotalValue != 0 || KeepsRowAtZero()))
        ComeBack();

    const int shown = NumberAnimator::ParseMoney(_valueText->property("text").toString());
    NumberAnimator::AnimateNumber(_valueText, shown, newTotalValue, kCountDuration);
    // A row still on its way out gets no pulse: killing the row's tweens here would also stop its
    // removal.
    if (!_isVanishing) {
        QQuickItem* row = Item();
        Tween::Kill(row);
        row->setScale(1);
        Tween::To(row, "scale", kPulseScale, kPulseDuration)
            .Ease(QEasingCurve::OutBack)
            .Loops(2, Tween::Loop::BackAndForth)
            .Play(row);
    }
    SetCurrentValue(newTotalValue);

    if (newTotalValue == 0 && !KeepsRowAtZero() && !_isVanishing)
        AnimateAndDestroy();
}

TweenHandle TransactionEntry::AnimateTo(int newValue, Seconds duration, std::function<void()> onComplete)
{
    if (_valueText)
        Tween::Kill(_valueText);
    // The new total is stored before the count begins, so CurrentValue gives the end figure while
    // the text is still running towards it.
    const int from = std::exchange(_currentValue, newValue);
    emit ValueChanged();
    // The text is held by a guarded pointer because its item may be destroyed during the count.
    return Tween::Count(from, newValue, duration,
                        [text = QPointer(_valueText)](int value) {
                            if (text)
                                text->setProperty("text", NumberAnimator::FormatMoney(value));
                        })
        .Ease(QEasingCurve::Linear)
        .OnComplete(std::move(onComplete))
        .Play(_valueText ? static_cast<QObject*>(_valueText) : this);
}

TweenHandle TransactionEntry::AnimateAndDestroy()
{
    QQuickItem* row = Item();
    Tween::Kill(row);
    // Raised before the 0.15 s delay, so a total that arrives during the delay can still call the
    // row back.
    _isVanishing = true;
    Tween shrink = Tween::To(row, "scale", 0, kVanishDuration).Ease(QEasingCurve::InBack);
    if (_valueText)
        shrink = std::move(shrink).With(Tween::To(_valueText, "opacity", 0, kFadeDuration));
    return Tween::Pause(kVanishDelay)
        .Then(std::move(shrink))
        .OnComplete([this] {
            // Listeners hear of the removal first, while the entry they are handed still exists.
            emit OnZeroReached(this);
            DestroyItem();
        })
        .Play(row);
}

void TransactionEntry::ComeBack()
{
    QQuickItem* row = Item();
    // The delay, the shrinking and the completion form one sequence on the row, so this kill also
    // cancels the signal and the destruction.
    Tween::Kill(row);
    _isVanishing = false;
    row->setScale(1);
    if (_valueText)
        _valueText->setOpacity(1);
}

void TransactionEntry::HighlightText()
{
    SetColor(_labelText, _highlightColor);
    SetColor(_valueText, _highlightColor);
    if (!std::exchange(_isHighlighted, true))
        emit HighlightChanged();
}

void TransactionEntry::ClearHighlightText()
{
    SetColor(_labelText, _normalLabelColor);
    SetColor(_valueText, _normalValueColor);
    if (std::exchange(_isHighlighted, false))
        emit HighlightChanged();
}

void TransactionEntry::SetCurrentValue(int value)
{
    if (std::exchange(_currentValue, value) != value)
        emit ValueChanged();
}

void TransactionEntry::ShowMoney(int value)
{
    if (_valueText)
        _valueText->setProperty("text", NumberAnimator::FormatMoney(value));
}

} // namespace brimlet
