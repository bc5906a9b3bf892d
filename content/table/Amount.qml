import QtQuick
import "../controls"

// An amount as NumberAnimator writes it, in a font of the table's choosing, with the bracket that aligns a column
// left invisible.
Item {
    id: money

    property string text
    property alias color: label.color
    property alias size: label.size
    property alias font: label.font

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Label {
        id: label
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        textFormat: Text.StyledText
        wrapMode: Text.NoWrap
        font.family: Theme.sans
        text: money.text.replace("<alpha=#00>", '<font color="transparent">').replace("<alpha=#FF>", "</font>")
    }
}
