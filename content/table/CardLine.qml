import QtQuick
import "../controls"

// One transaction line of a card: a plus or minus sign, then the account and the amount, on the group's colour.
Box {
    id: line

    property string text
    property bool negative
    property bool signVisible
    property color fill: Theme.line
    property color ink: Theme.ink

    height: Math.max(50, caption.implicitHeight + 16)
    radius: 14
    color: fill

    Box {
        id: sign
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 30; height: 30; radius: 15
        color: line.ink
        visible: line.signVisible

        Icon { anchors.centerIn: parent; width: 18; height: 18; name: line.negative ? "Minus" : "Plus"; color: Theme.paper }
    }
    Label {
        id: caption
        objectName: line.objectName + "Text"
        x: 50
        width: parent.width - x - 10
        anchors.verticalCenter: parent.verticalCenter
        size: Label.Control
        font.pixelSize: 17
        color: line.ink
        text: line.text
    }
}
