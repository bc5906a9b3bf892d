// One account row of a table: the account's name and its total, which counts to each new total and pulses. At a total
// of zero the row shrinks away, unless it is the accumulated profit, which always keeps its row.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QColor>
#include <QQuickItem>

namespace brimlet {

class TransactionEntry : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* labelText MEMBER _labelText)
    Q_PROPERTY(QQuickItem* valueText MEMBER _valueText)
    Q_PROPERTY(QColor highlightColorToken MEMBER _highlightColor)
    Q_PROPERTY(QColor valueTextColorToken MEMBER _valueTextColor)
    Q_PROPERTY(int currentValue READ CurrentValue NOTIFY ValueChanged)
    Q_PROPERTY(bool isHighlighted READ IsHighlighted NOTIFY HighlightChanged)

public:
    static constexpr Seconds kCountDuration = 0.6s;

    void Setup(AccountCategory category, const QString& label, int amount);
    void SetLabel(const QString& label);

    /// Counts from the amount on screen to the account's new total. A row on its way out comes back for a total
    /// other than zero, so that the total is never lost with it.
    void UpdateValue(int newTotalValue);

    /// Counts evenly from the total it stood for, as the closing of the year does.
    TweenHandle AnimateTo(int newValue, Seconds duration, std::function<void()> onComplete = {});
    TweenHandle AnimateAndDestroy();

    Q_INVOKABLE void HighlightText();
    Q_INVOKABLE void ClearHighlightText();

    AccountCategory Category() const { return _category; }
    int CurrentValue() const { return _currentValue; }
    bool IsVanishing() const { return _isVanishing; }
    bool IsHighlighted() const { return _isHighlighted; }

signals:
    void OnZeroReached(brimlet::TransactionEntry* entry);
    void ValueChanged();
    void HighlightChanged();

protected:
    void OnCreate() override;

private:
    bool KeepsRowAtZero() const { return _category == AccountCategory::AccumulatedProfit; }
    void SetCurrentValue(int value);
    void ShowMoney(int value);
    void ComeBack();

    QPointer<QQuickItem> _labelText;
    QPointer<QQuickItem> _valueText;
    AccountCategory _category = AccountCategory::Cash;
    int _currentValue = 0;
    QColor _highlightColor;
    QColor _valueTextColor;
    QColor _normalLabelColor;
    QColor _normalValueColor;
    bool _isVanishing = false;
    bool _isHighlighted = false;
};

} // namespace brimlet
