/*
 * Keeps each button at the list position that serves as its index. A click comes back through
 * ForwardClick, which turns the sender into that index for the subclass; the mark moves only
 * through SelectSilently.
 */
#include "menus/PickerUI.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <QQmlContext>

namespace brimlet {

void PickerUI::AddButton(const QVariantMap& properties)
{
    QQuickItem* button = CreateButton(properties);
    if (button)
        connect(button, SIGNAL(clicked()), this, SLOT(ForwardClick()));
    else
        Log::Error("[Picker] The button template makes no item for " + properties.value("objectName").toString());
    // A button that could not be made is appended as null too, so later indexes still match the
    // order of the AddButton calls.
    _buttons.append(button);
}

QQuickItem* PickerUI::CreateButton(const QVariantMap& properties) const
{
    QVariantMap initial = properties;
    initial.insert("normalColor", _normalColor);
    return Instantiate(_buttonTemplate, _gridRoot, this, initial);
}

bool PickerUI::SelectSilently(int index)
{
    if (index == _selectedIndex)
        return false;
    Mark(_selectedIndex, false);
    _selectedIndex = index;
    Mark(_selectedIndex, true);
    return true;
}

void PickerUI::ForwardClick()
{
    const auto index = _buttons.indexOf(qobject_cast<QQuickItem*>(sender()));
    if (index >= 0 && !IsDestroyed())
        OnButtonClicked(static_cast<int>(index));
}

void PickerUI::Mark(int index, bool isSelected)
{
    // Gives null for −1 or an index past the end, so the first selection has nothing to unmark.
    QQuickItem* button = _buttons.value(index);
    if (!button)
        return;
    button->setProperty("normalColor", isSelected ? _selectedColor : _normalColor);
    button->setProperty("selected", isSelected);
    button->setProperty("interactable", !(isSelected && _locksSelection));
}

} // namespace brimlet
