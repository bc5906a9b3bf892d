/*
 * Makes a button for each avatar and shows one as selected and the others as normal or taken. A
 * place in _buttons is also the avatar's index, and the methods rely on that. A click runs
 * OnButtonClicked, which shows and stores the choice before it waits for the lobby. SelectSilent
 * changes the display alone, so OnEnable and SyncToIndex can use it without storing or sending
 * anything.
 */
#include "sessions/AvatarPickerLobbyUI.h"

#include "foundation/ui/AvatarChoice.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <QQmlContext>

namespace brimlet {

void AvatarPickerLobbyUI::RefreshStates()
{
    // Without a lobby script no avatar counts as taken.
    RefreshStates(_lobbyScript ? _lobbyScript->GetTakenAvatarIndices() : std::set<int>{});
}

void AvatarPickerLobbyUI::RefreshStates(const std::set<int>& taken)
{
    for (int index = 0; index < _buttons.size(); ++index) {
        // The selected button keeps its look even if its index is in the set. An entry is null
        // when its button could not be made or has been destroyed.
        if (index == _selectedIndex || !_buttons.at(index))
            continue;
        const bool isTaken = taken.contains(index);
        _buttons.at(index)->setProperty("taken", isTaken);
        Mark(index, isTaken ? _takenColor : _normalColor, !isTaken);
    }
}

void AvatarPickerLobbyUI::SyncToIndex(int index)
{
    SelectSilent(index);
    // SelectSilent gives the previous button the normal look, though another member may hold that
    // avatar, so the refresh must come after it.
    RefreshStates();
}

void AvatarPickerLobbyUI::OnCreate()
{
    BuildGrid();
}

void AvatarPickerLobbyUI::OnEnable()
{
    SelectSilent(LoadSavedIndex());
    RefreshStates();
    if (_lobbyScript)
        _lobbyScript->SetFastPolling(true);
}

void AvatarPickerLobbyUI::OnDisable()
{
    if (_lobbyScript)
        _lobbyScript->SetFastPolling(false);
}

void AvatarPickerLobbyUI::BuildGrid()
{
    for (int index = 0; index < AvatarDatabase::Count(); ++index) {
        QQuickItem* button = CreateButton(index);
        if (button)
            connect(button, SIGNAL(clicked()), this, SLOT(ForwardClick()));
        else
            Log::Error("[LobbyAvatars] The button template makes no item for " + AvatarDatabase::GetAvatarName(index));
        // A null is appended too, or the later buttons would no longer stand at their avatar's
        // index.
        _buttons.append(button);
    }
}

QQuickItem* AvatarPickerLobbyUI::CreateButton(int index)
{
    return Instantiate(_buttonTemplate, _gridRoot, this,
                       {{"objectName", "lobbyAvatar_" + AvatarDatabase::GetAvatarName(index)},
                        {"source", AvatarDatabase::GetAvatar(index)},
                        {"normalColor", _normalColor}});
}

void AvatarPickerLobbyUI::SelectSilent(int index)
{
    if (index == _selectedIndex)
        return;
    // QList::value gives a null pointer for an index outside the list, such as the -1 from before
    // the first selection.
    if (QQuickItem* previous = _buttons.value(_selectedIndex)) {
        previous->setProperty("selected", false);
        Mark(_selectedIndex, _normalColor, true);
    }
    _selectedIndex = index;
    if (QQuickItem* chosen = _buttons.value(_selectedIndex)) {
        chosen->setProperty("selected", true);
        chosen->setProperty("taken", false);
        Mark(_selectedIndex, _selectedColor, false);
    }
}

void AvatarPickerLobbyUI::Mark(int index, const QColor& color, bool isInteractable)
{
    if (QQuickItem* button = _buttons.value(index)) {
        button->setProperty("normalColor", color);
        button->setProperty("interactable", isInteractable);
    }
}

void AvatarPickerLobbyUI::ForwardClick()
{
    // Qt knows the sender only while the slot is being called, so the index is found here and
    // passed to the routine.
    const auto index = _buttons.indexOf(qobject_cast<QQuickItem*>(sender()));
    if (index >= 0 && !IsDestroyed())
        StartRoutine(OnButtonClicked(static_cast<int>(index)));
}

Routine AvatarPickerLobbyUI::OnButtonClicked(int index)
{
    SelectSilent(index);
    SaveLocally(index);
    if (!_lobbyScript)
        co_return;
    co_await _lobbyScript->UpdateAvatarInLobbyAsync(index);
    // Checked again because the script may have been destroyed during the wait, which makes the
    // QPointer null.
    if (_lobbyScript)
        _lobbyScript->RequestImmediateRefreshAsync();
}

int AvatarPickerLobbyUI::LoadSavedIndex()
{
    return AvatarChoice::StoredIndex();
}

void AvatarPickerLobbyUI::SaveLocally(int index)
{
    AvatarChoice::Store(index);
}

} // namespace brimlet
