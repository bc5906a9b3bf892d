import QtQuick
import Brimlet.Foundation
import Brimlet.Sessions
import "../../controls"

// The lobby: its code, who has joined and who is ready, and the way to start or leave. The lobby controller fills the
// lists from the row template and sets the texts; this screen only lays them out and forwards the clicks.
Item {
    id: screen

    property LobbyScript lobbyScript
    readonly property alias lobbyIdText: code
    readonly property alias playersText: count
    readonly property alias hostNameListRoot: hosts
    readonly property alias playersNameListRoot: guests
    readonly property alias lockButton: lock
    readonly property alias readyButton: readyButton
    readonly property alias startButton: startButton
    readonly property alias leaveButton: leave
    readonly property alias avatarPicker: avatarGrid.picker
    readonly property Component playerRowTemplate: PlayerRow {}

    signal leaveLobby
    signal toggleLock
    signal toggleReady
    signal startGame

    width: 560
    implicitHeight: panel.implicitHeight

    Panel {
        id: panel
        width: parent.width

        Item {
            width: panel.innerWidth
            height: codeColumn.height

            Column {
                id: codeColumn
                width: parent.width - tools.width - 12
                spacing: 2

                Label { size: Label.Caption; font.bold: true; color: Theme.softInk; textKey: "LobbyIdLabel" }
                MultiTargetButton {
                    id: copy
                    objectName: "copyLobbyId"
                    x: -10
                    width: Math.min(codeColumn.width + 10, code.implicitWidth + 64)
                    height: 56
                    normalColor: Theme.paper
                    allowDoubleClick: true
                    hoverScale: 1
                    background: Box { color: copy.tint; radius: 14; borderWidth: copy.visualFocus || copy.hovered ? 2 : 0; borderColor: Theme.line }
                    onClicked: copier.OnClick()

                    CopyOnClick { id: copier; textToCopy: code }
                    Label {
                        id: code
                        objectName: "lobbyIdText"
                        x: 10
                        width: parent.width - 64
                        anchors.verticalCenter: parent.verticalCenter
                        size: Label.Title
                        font.family: Theme.sans
                        font.letterSpacing: 3
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                    Icon { x: parent.width - 42; anchors.verticalCenter: parent.verticalCenter; width: 26; height: 26; name: "Copy"; color: Theme.softInk }
                }
            }
            Row {
                id: tools
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 10

                MultiTargetButton {
                    id: lock
                    objectName: "ToggleLobbyLock"

                    // Set by the lobby controller: ui/icons/Locked or ui/icons/Unlocked.
                    property string asset: "ui/icons/Locked"

                    width: 56; height: 56
                    normalColor: Theme.table
                    allowDoubleClick: true
                    background: Box { color: lock.tint; radius: 16; borderWidth: lock.visualFocus ? 2 : 0 }
                    onClicked: screen.toggleLock()

                    Icon { anchors.centerIn: parent; width: 28; height: 28; name: lock.asset.slice(lock.asset.lastIndexOf("/") + 1) }
                }
                MultiTargetButton {
                    id: avatarButton
                    objectName: "openLobbyAvatars"
                    width: 56; height: 56
                    normalColor: Theme.table
                    allowDoubleClick: true
                    background: Box { color: avatarButton.tint; radius: 16; borderWidth: avatarButton.visualFocus ? 2 : 0 }
                    onClicked: avatarOverlay.visible = true

                    TooltipTrigger { tooltipKey: "EditAvatarLabel"; hovered: avatarButton.hovered }
                    Icon { anchors.centerIn: parent; width: 28; height: 28; name: "Person" }
                }
            }
        }
        Row {
            spacing: 8

            Icon { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; name: "People"; color: Theme.softInk }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Label.Caption; font.bold: true; color: Theme.softInk; textKey: "PlayersLabel" }
            Label {
                id: count
                objectName: "playersText"
                anchors.verticalCenter: parent.verticalCenter
                size: Label.Control
            }
        }
        Column {
            width: panel.innerWidth
            spacing: 6

            Column { id: hosts; objectName: "hostNameListRoot"; width: parent.width; spacing: 6 }
            Column { id: guests; objectName: "playersNameListRoot"; width: parent.width; spacing: 6 }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 4
            spacing: 12

            ActionButton {
                id: readyButton
                objectName: "readyButton"
                width: Math.max(implicitWidth, (panel.innerWidth - 12) / 2)
                implicitWidth: Math.max(140, readyText.implicitWidth + 48)
                height: 56
                primary: false
                allowDoubleClick: true
                onClicked: screen.toggleReady()

                Label {
                    id: readyText
                    objectName: "readyButtonText"
                    anchors.centerIn: parent
                    size: Label.Control
                    wrapMode: Text.NoWrap
                    textKey: "ReadyLabel"
                }
            }
            ActionButton {
                id: startButton
                objectName: "startButton"
                width: Math.max(implicitWidth, (panel.innerWidth - 12) / 2)
                height: 56
                allowDoubleClick: true
                textKey: "StartGameLabel"
                onClicked: screen.startGame()
            }
        }
        ActionButton {
            id: leave
            objectName: "LeaveLobby"
            anchors.horizontalCenter: parent.horizontalCenter
            primary: false
            allowDoubleClick: true
            textKey: "GoBackLabel"
            onClicked: screen.leaveLobby()
        }
    }
    Item {
        id: avatarOverlay
        objectName: "lobbyAvatarOverlay"
        anchors.fill: parent
        visible: false

        Box { anchors.fill: parent; radius: 22; color: Theme.shade }
        InputBlocker {}
        Panel {
            id: avatarPanel
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 480)

            PanelHeader { textKey: "PlayerAvatarLabel" }
            LobbyAvatarGrid {
                id: avatarGrid
                width: avatarPanel.innerWidth
                lobbyScript: screen.lobbyScript
            }
            ActionButton {
                objectName: "closeLobbyAvatars"
                anchors.horizontalCenter: parent.horizontalCenter
                allowDoubleClick: true
                textKey: "ThatsMeLabel"
                onClicked: avatarOverlay.visible = false
            }
        }
    }
}
