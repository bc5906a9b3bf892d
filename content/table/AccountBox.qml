import QtQuick
import Brimlet.Foundation
import "../controls"

// The box of one account group: its name and total on the group's colour, its rows below on paper.
Item {
    id: box

    property string group
    property string titleKey
    property string tooltipKey
    property alias total: totalText
    property alias grid: rows
    property alias point: pointMark

    readonly property color fill: GroupColors.fill[group]
    readonly property color ink: GroupColors.ink[group]

    Box { anchors.fill: parent; color: Theme.paper; borderColor: Theme.line; borderWidth: 1 }
    Box { id: header; width: parent.width; height: 44; color: box.fill }
    Rectangle { y: header.height - 12; width: parent.width; height: 12; color: box.fill }

    Label {
        id: title
        objectName: box.group + "Title"
        x: 16
        width: parent.width - totalText.width - 40
        anchors.verticalCenter: header.verticalCenter
        size: Label.Heading
        font.pixelSize: 22
        color: box.ink
        textKey: box.titleKey
    }
    Box {
        id: pointMark
        objectName: box.group + "PointImage"
        x: title.x + Math.min(title.implicitWidth, title.width) + 10
        anchors.verticalCenter: header.verticalCenter
        width: 14; height: 14; radius: 7
        color: Theme.action
        borderColor: Theme.paper
        borderWidth: 2
        visible: false
    }
    Amount {
        id: totalText
        objectName: box.group + "Value"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: header.verticalCenter }
        size: Label.Control
        font.pixelSize: 20
        color: box.ink
    }
    // Under a pointer, or held under a finger.
    MouseArea {
        id: hover
        width: parent.width
        height: header.height
        hoverEnabled: true

        TooltipTrigger { tooltipKey: box.tooltipKey; hovered: hover.containsMouse || hover.pressed }
    }
    Column {
        id: rows
        objectName: box.group + "Grid"
        x: 16
        y: header.height + 6
        width: parent.width - 32
    }
}
