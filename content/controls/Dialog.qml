import QtQuick
import Brimlet.Foundation

// Where the questions of ConfirmDialog appear.
Rectangle {
    anchors.fill: parent
    color: Theme.shade

    ConfirmDialog { id: dialog; panelTransform: panel }
    InputBlocker {}
    Panel {
        id: panel
        anchors.centerIn: parent
        width: 560

        Label {
            objectName: "headerText"
            width: panel.innerWidth
            horizontalAlignment: Text.AlignHCenter
            size: Label.Title
            text: dialog.texts.header
        }
        Label {
            objectName: "messageText"
            width: panel.innerWidth
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.2
            text: dialog.texts.message
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 10
            spacing: 16

            ActionButton {
                id: cancelButton
                objectName: "cancelButton"
                primary: false
                allowDoubleClick: true
                text: dialog.texts.cancelLabel
                KeyNavigation.tab: confirmButton
                onClicked: dialog.OnCancelClicked()
            }
            ActionButton {
                id: confirmButton
                objectName: "confirmButton"
                allowDoubleClick: true
                text: dialog.texts.confirmLabel
                KeyNavigation.tab: cancelButton
                onClicked: dialog.OnConfirmClicked()
            }
        }
        KeyNavigation.tab: cancelButton
    }
}
