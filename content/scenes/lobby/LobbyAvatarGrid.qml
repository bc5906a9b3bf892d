import QtQuick
import Brimlet.Engine
import Brimlet.Sessions
import "../../controls"

// Every avatar, as in the menu's picker, with those that other members hold dimmed and locked. It takes the width that
// it is given, and its height follows.
Item {
    id: avatars

    property LobbyScript lobbyScript
    readonly property alias picker: picker

    implicitHeight: grid.height

    AvatarPickerLobbyUI {
        id: picker
        gridRoot: grid
        lobbyScript: avatars.lobbyScript
        normalColorToken: Theme.table
        selectedColorToken: Theme.action
        takenColorToken: Theme.line
        buttonTemplate: Component {
            MultiTargetButton {
                id: tile

                property url source
                property bool selected
                property bool taken

                width: grid.cellSize
                height: grid.cellSize
                allowDoubleClick: true
                hoverScale: 1.08
                disabledColor: normalColor
                background: Box {
                    radius: width / 2
                    color: tile.tint
                    borderWidth: tile.selected || tile.visualFocus ? 3 : 2
                    borderColor: tile.selected || tile.visualFocus ? Theme.ink : Theme.line
                }

                Image {
                    anchors.fill: parent
                    anchors.margins: tile.selected ? 7 : 5
                    opacity: tile.taken ? 0.35 : 1
                    source: tile.source
                    sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
                }
                Box {
                    visible: tile.selected || tile.taken
                    x: parent.width - width + 4
                    y: parent.height - height + 4
                    width: 24; height: 24; radius: 12
                    color: tile.selected ? Theme.action : Theme.softInk
                    borderWidth: 2
                    borderColor: Theme.paper

                    Icon {
                        anchors.centerIn: parent
                        width: 16; height: 16
                        name: tile.selected ? "Check" : "Locked"
                        color: Theme.paper
                    }
                }
            }
        }
    }
    FlexibleGrid {
        id: grid
        width: parent.width
        columns: 6
        spacing: 10
    }
}
