// The avatar picker of the lobby screen: every avatar of the catalogue, with those that other members hold shown as
// taken. A click keeps the choice on this device and in the lobby.

#pragma once

#include "platform/engine/Component.h"
#include "sessions/LobbyScript.h"

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>

namespace brimlet {

class AvatarPickerLobbyUI : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* gridRoot MEMBER _gridRoot)
    Q_PROPERTY(QQmlComponent* buttonTemplate MEMBER _buttonTemplate)
    Q_PROPERTY(brimlet::LobbyScript* lobbyScript MEMBER _lobbyScript)
    Q_PROPERTY(QColor normalColorToken MEMBER _normalColor)
    Q_PROPERTY(QColor selectedColorToken MEMBER _selectedColor)
    Q_PROPERTY(QColor takenColorToken MEMBER _takenColor)

public:
    /// Shows taken what the other members hold now.
    void RefreshStates();
    /// Shows taken exactly these, whoever holds them; the chosen one stays chosen.
    void RefreshStates(const std::set<int>& taken);
    /// Shows `index` as chosen, and refreshes the rest.
    void SyncToIndex(int index);

    int SelectedIndex() const { return _selectedIndex; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private slots:
    void ForwardClick();

private:
    void BuildGrid();
    QQuickItem* CreateButton(int index);
    void Mark(int index, const QColor& color, bool isInteractable);
    void SelectSilent(int index);
    Routine OnButtonClicked(int index);
    static int LoadSavedIndex();
    static void SaveLocally(int index);

    QPointer<QQuickItem> _gridRoot;
    QPointer<QQmlComponent> _buttonTemplate;
    QPointer<LobbyScript> _lobbyScript;
    QColor _normalColor;
    QColor _selectedColor;
    QColor _takenColor;
    QList<QPointer<QQuickItem>> _buttons;
    int _selectedIndex = -1;
};

} // namespace brimlet
