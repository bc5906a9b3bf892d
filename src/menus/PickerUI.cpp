#include "menus/PickerUI.h"

#include "platform/engine/Log.h"

#include <QQmlContext>

namespace brimlet {

void PickerUI::AddButton(const QVariantMap& properties)
{
    QQuickItem* button = CreateButton(properties);
    if (button)
        connect(button, SIGNAL(clicked()), this, SLOT(ForwardClick()));
    else
        Log::Error("[Picker] The button template makes no item for " + properties.value("objectName").toString());
    _buttons.append(button);
}

QQuickItem* PickerUI::CreateButton(const QVariantMap& properties) const
{
    if (!_buttonTemplate || !_buttonTemplate->isReady() || !_gridRoot)
        return nullptr;
    QQmlContext* context = _buttonTemplate->creationContext() ? _buttonTemplate->creationContext() : qmlContext(this);
    QObject* object = _buttonTemplate->beginCreate(context);
    auto* button = qobject_cast<QQuickItem*>(object);
    if (!button) {
        delete object;
        return nullptr;
    }
    QVariantMap initial = properties;
    initial.insert("normalColor", _normalColor);
    _buttonTemplate->setInitialProperties(button, initial);
    button->setParent(_gridRoot);
    button->setParentItem(_gridRoot);
    _buttonTemplate->completeCreate();
    return button;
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
    QQuickItem* button = _buttons.value(index);
    if (!button)
        return;
    button->setProperty("normalColor", isSelected ? _selectedColor : _normalColor);
    button->setProperty("selected", isSelected);
    button->setProperty("interactable", !(isSelected && _locksSelection));
}

} // namespace brimlet
