/*
 * Ties one scene button to the answer grid: it registers itself when it starts, passes each click
 * on as a group and sign, and takes its colour and interactability back from the grid.
 */
#include "competitive/board/CompetitiveRiruZoviButton.h"

#include "competitive/board/CompetitiveRiruZoviSelector.h"
#include "platform/engine/Log.h"

namespace brimlet {

// An unknown name only logs a warning and keeps the group set before, which is Revenue at first.
void CompetitiveRiruZoviButton::SetGroupName(const QString& name)
{
    if (const std::optional<AccountGroup> group = EnumFromName<AccountGroup>(name))
        _group = *group;
    else
        Log::Warning("An answer button names no account group: " + name);
}

void CompetitiveRiruZoviButton::OnCreate()
{
    _button = Item();
    // Looked up by name at run time, so an item without this signal is left unconnected.
    if (_button && _button->metaObject()->indexOfSignal("clicked()") >= 0)
        connect(_button, SIGNAL(clicked()), this, SLOT(OnClicked()));
}

void CompetitiveRiruZoviButton::OnStart()
{
    if (CompetitiveRiruZoviSelector* grid = CompetitiveRiruZoviSelector::Instance())
        grid->Register(this);
}

void CompetitiveRiruZoviButton::OnClicked()
{
    if (CompetitiveRiruZoviSelector* grid = CompetitiveRiruZoviSelector::Instance())
        grid->OnGroupClicked(_group, _isPositive);
}

void CompetitiveRiruZoviButton::SetInteractable(bool value)
{
    if (_button)
        _button->setProperty("interactable", value);
}

void CompetitiveRiruZoviButton::SetSelected(bool selected)
{
    const QColor& color = selected ? selectedColorToken : normalColorToken;
    // A colour token that was never set is invalid and leaves the button's colour alone.
    if (_button && color.isValid())
        _button->setProperty("normalColor", color);
    if (std::exchange(_isSelected, selected) != selected)
        emit SelectedChanged();
}

} // namespace brimlet
