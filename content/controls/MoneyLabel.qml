import QtQuick

// An amount as NumberAnimator writes it, with the bracket that aligns a column left invisible.
Item {
    id: money

    property string text
    property alias color: label.color
    property alias size: label.size

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Label {
        id: label
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        textFormat: Text.StyledText
        text: money.text.replace("<alpha=#00>", '<font color="transparent">').replace("<alpha=#FF>", "</font>")
    }
}
