import QtQuick
import Brimlet.Menus
import "../../controls"

// The button of a game's top bar that pauses the game and takes it up again.
MultiTargetButton {
    id: button

    required property PauseScreen pauseScreen

    objectName: "TogglePause"
    width: Theme.touchTarget
    height: Theme.touchTarget
    normalColor: "#5a4337"
    allowDoubleClick: true
    background: Box { color: button.tint; radius: 12; borderWidth: button.visualFocus ? 2 : 0 }
    onClicked: pauseScreen.TogglePause()

    Icon { anchors.centerIn: parent; name: "Pause"; color: Theme.paper }
}
