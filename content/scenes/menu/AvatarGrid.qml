import QtQuick
import Brimlet.Engine
import Brimlet.Menus
import "../../controls"

// The avatar picker: the chosen avatar large, beside a grid of every avatar. It takes the width that it is given, and
// its height follows.
Item {
    id: avatars

    readonly property real previewSize: Math.round(Math.min(160, width * 0.27))

    implicitHeight: Math.max(previewSize, grid.height)

    AvatarPickerUI {
        gridRoot: grid
        previewImage: preview
        normalColorToken: Theme.table
        selectedColorToken: Theme.action
        buttonTemplate: Component {
            MultiTargetButton {
                id: tile

                property url source
                property bool selected

                width: grid.cellSize
                height: grid.cellSize
                allowDoubleClick: true
                hoverScale: 1.08
                background: Box {
                    radius: width / 2
                    color: tile.interactable ? tile.tint : tile.normalColor
                    borderWidth: tile.selected || tile.visualFocus ? 3 : 2
                    borderColor: tile.selected || tile.visualFocus ? Theme.ink : Theme.line
                }

                Image {
                    anchors.fill: parent
                    anchors.margins: tile.selected ? 7 : 5
                    source: tile.source
                    sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
                }
                Box {
                    visible: tile.selected
                    x: parent.width - width + 4
                    y: parent.height - height + 4
                    width: 24; height: 24; radius: 12
                    color: Theme.action
                    borderWidth: 2
                    borderColor: Theme.paper

                    Icon { anchors.centerIn: parent; width: 16; height: 16; name: "Check"; color: Theme.paper }
                }
            }
        }
    }
    Box {
        anchors.verticalCenter: parent.verticalCenter
        width: avatars.previewSize
        height: width
        radius: width / 2
        color: Theme.crema
        borderWidth: 3

        Image {
            id: preview
            objectName: "avatarPreview"
            anchors.fill: parent
            anchors.margins: 6
            sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
        }
    }
    FlexibleGrid {
        id: grid
        x: avatars.previewSize + 24
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        columns: 6
        spacing: 10
    }
}
