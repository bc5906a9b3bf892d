// What the avatar and language pickers share: one button for each choice, made from a template under a grid, and one
// of them shown as selected.
//
// The template is a button with `normalColor`, `interactable` and `selected` properties, and a `source` for its
// picture. The selected one takes the selected colour and `selected`, which the template shows by more than colour.

#pragma once

#include "platform/engine/Component.h"

#include <QColor>
#include <QList>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>

namespace brimlet {

class PickerUI : public brimlet::Component {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem* gridRoot MEMBER _gridRoot)
    Q_PROPERTY(QQmlComponent* buttonTemplate MEMBER _buttonTemplate)
    Q_PROPERTY(QColor normalColorToken MEMBER _normalColor)
    Q_PROPERTY(QColor selectedColorToken MEMBER _selectedColor)

public:
    /// −1 before anything is selected.
    int SelectedIndex() const { return _selectedIndex; }

protected:
    /// `locksSelection`: whether the selected button can be pressed no more.
    explicit PickerUI(bool locksSelection) : _locksSelection(locksSelection) {}

    /// Makes the next button from the template, with these properties set before its bindings run.
    void AddButton(const QVariantMap& properties);

    /// Shows the button at `index` as selected, and the one before as it was. False when it already was.
    bool SelectSilently(int index);

    virtual void OnButtonClicked(int index) = 0;

private slots:
    void ForwardClick();

private:
    QQuickItem* CreateButton(const QVariantMap& properties) const;
    void Mark(int index, bool isSelected);

    QPointer<QQuickItem> _gridRoot;
    QPointer<QQmlComponent> _buttonTemplate;
    QColor _normalColor;
    QColor _selectedColor;
    QList<QPointer<QQuickItem>> _buttons;
    int _selectedIndex = -1;
    bool _locksSelection;
};

} // namespace brimlet
