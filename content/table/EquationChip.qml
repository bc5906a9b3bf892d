import QtQuick
import Brimlet.Foundation
import "../controls"

// One side's part of the balance equation under the boxes: a group's name and amount on its colour.
Box {
    id: chip

    property string group
    property string titleKey
    /// Several keys joined by a plus, for a chip that adds groups up.
    property var titleKeys: []
    property alias value: amount

    implicitWidth: Math.max(150, Math.min(title.implicitWidth + 24, 280))
    height: 46
    radius: 8
    color: GroupColors.fill[group] || Theme.paper
    borderColor: GroupColors.ink[group] || Theme.ink
    borderWidth: 1

    Label {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        y: 3
        width: Math.min(implicitWidth, chip.width - 16)
        height: 17
        wrapMode: Text.NoWrap
        // A long sum of names in some languages takes a smaller letter rather than the room of its neighbours.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        size: Label.Caption
        color: GroupColors.ink[chip.group] || Theme.ink
        textKey: chip.titleKey
        text: chip.titleKeys.length > 0 ? chip.titleKeys.map(key => Localization.ui.Get(key)).join(" + ")
                                       : Localization.ui.Get(chip.titleKey)
    }
    Amount {
        id: amount
        objectName: chip.objectName
        anchors.horizontalCenter: parent.horizontalCenter
        y: 20
        size: Label.Control
        font.pixelSize: 16
        color: GroupColors.ink[chip.group] || Theme.ink
    }
}
