import QtQuick
import Brimlet.Foundation
import "../../controls"

// Asked on the first run: who is playing.
Panel {
    id: panel

    property alias nameInput: nameInput
    signal confirmed

    width: 620

    PanelHeader { textKey: "WelcomeHeaderLabel" }
    Label { textKey: "PlayerNameLabel"; size: Label.Control }
    InputField {
        id: nameInput
        objectName: "nameInput"
        width: panel.innerWidth
        maximumLength: 100
        placeholderText: Localization.ui.Get("DefaultPlayerName")
        focus: true
        KeyNavigation.tab: confirmButton
        onAccepted: panel.confirmed()
    }
    Label { textKey: "PlayerAvatarLabel"; size: Label.Control }
    AvatarGrid { width: panel.innerWidth }
    ActionButton {
        id: confirmButton
        objectName: "ConfirmName"
        anchors.horizontalCenter: parent.horizontalCenter
        textKey: "ThatsMeLabel"
        allowDoubleClick: true
        interactable: nameInput.text.trim().length > 0
        KeyNavigation.tab: nameInput
        onClicked: panel.confirmed()
    }
}
