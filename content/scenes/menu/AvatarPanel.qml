import QtQuick
import "../../controls"

// The player's picture at the table.
Panel {
    id: panel

    signal back

    width: 620

    PanelHeader { textKey: "PlayerAvatarLabel" }
    AvatarGrid { width: panel.innerWidth }
    ActionButton {
        objectName: "closeAvatar"
        anchors.horizontalCenter: parent.horizontalCenter
        allowDoubleClick: true
        textKey: "ThatsMeLabel"
        onClicked: panel.back()
    }
}
