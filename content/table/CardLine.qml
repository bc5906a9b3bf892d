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
    property real textSize: 17
    property real signSize: 30
    /// The sign's badge, for a view that shows the sign by itself: its `name` is the icon's.
    readonly property alias sign: sign
    property alias textAlignment: caption.horizontalAlignment

    height: Math.max(signSize + 20, caption.implicitHeight + 16)
    radius: 14
    color: fill

    Box {
        id: sign

        property string name: line.negative ? "Minus" : "Plus"

        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: line.signSize; height: line.signSize; radius: line.signSize / 2
        color: line.ink
        visible: line.signVisible

        Icon { anchors.centerIn: parent; width: line.signSize * 0.6; height: width; name: sign.name; color: Theme.paper }
    }
    Label {
        id: caption
        objectName: line.objectName + "Text"
        x: line.signSize + 20
        width: parent.width - x - 10
        anchors.verticalCenter: parent.verticalCenter
        size: Label.Control
        font.pixelSize: line.textSize
        color: line.ink
        text: line.text
    }
}
