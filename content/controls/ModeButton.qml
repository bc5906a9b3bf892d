import QtQuick

// One of two or more buttons side by side of which one is chosen, like a game's mode.
MultiTargetButton {
    id: mode

    property bool isChosen

    width: 126
    height: 44
    allowDoubleClick: true
    normalColor: isChosen ? Theme.ink : Theme.table
    background: Box { color: mode.tint; radius: 22; borderWidth: mode.visualFocus ? 2 : 0 }

    Label {
        anchors.centerIn: parent
        size: Label.Control
        font.bold: mode.isChosen
        color: mode.isChosen ? Theme.paper : Theme.ink
        text: mode.text
    }
}
