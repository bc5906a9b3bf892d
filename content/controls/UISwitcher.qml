import QtQuick
import QtQuick.Templates as T
import Brimlet.Foundation

// A two-state switch with its caption.
T.AbstractButton {
    id: toggle

    property color textColor: Theme.ink

    checkable: true
    focusPolicy: Qt.TabFocus
    implicitWidth: caption.x + caption.implicitWidth
    implicitHeight: Theme.touchTarget
    onClicked: feedback.OnClick()

    SelectableFeedback { id: feedback }
    Box {
        anchors.verticalCenter: parent.verticalCenter
        width: 48; height: 28; radius: 14
        color: toggle.checked ? Theme.action : Theme.softInk
        borderWidth: toggle.visualFocus ? 2 : 0

        Box { x: toggle.checked ? parent.width - width - y : y; y: 4; width: 20; height: 20; radius: 10 }
    }
    Label { id: caption; x: 58; anchors.verticalCenter: parent.verticalCenter; text: toggle.text; color: toggle.textColor }
}
