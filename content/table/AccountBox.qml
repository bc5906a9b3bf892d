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
    // A new total pulses its row from its middle to a tenth larger, and a little more as it overshoots. The rows
    // stand far enough from the edges that at its largest a row, with the shade that reaches 4 past it when it is
    // highlighted, still keeps 2 units inside the box.
    readonly property real pulsePeak: 1.111
    readonly property real rowMargin: Math.ceil((width * (1 - 1 / pulsePeak) + 4 / pulsePeak) / 2 + 4)

    objectName: group + "Box"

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
        x: box.rowMargin
        y: header.height + 6
        width: parent.width - 2 * x
    }
}
