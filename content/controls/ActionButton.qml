import QtQuick

MultiTargetButton {
    id: button

    property bool primary: true

    implicitWidth: Math.max(140, caption.implicitWidth + 48)
    implicitHeight: 48
    normalColor: primary ? Theme.action : Theme.table
    background: Box { color: button.tint; radius: height / 2; borderWidth: button.visualFocus ? 3 : 0 }

    Label {
        id: caption
        anchors.centerIn: parent
        size: Label.Control
        text: button.text
        color: button.primary && button.enabled ? Theme.paper : Theme.ink
    }
}
