import QtQuick
import Brimlet.Sessions
import "../../controls"

// What the lobby controller is doing while the player waits: creating, joining or looking for a lobby, or why that
// did not work. It stands in place of the multiplayer start screen.
Panel {
    id: notice

    property alias text: message.text

    width: 460
    visible: false
    onVisibleChanged: visible ? spinner.ShowSpinner() : spinner.HideSpinner()

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 32; height: 32

            LobbySpinner { id: spinner }
            Box { anchors.fill: parent; radius: 16; color: "transparent"; borderWidth: 4; borderColor: Theme.line }
            Box { x: 11; y: 0; width: 10; height: 10; radius: 5; color: Theme.action }
        }
        Label {
            id: message
            objectName: "loadingMessage"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, notice.innerWidth - 48)
            size: Label.Control
        }
    }
}
