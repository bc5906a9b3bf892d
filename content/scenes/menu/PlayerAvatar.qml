import QtQuick
import Brimlet.Engine
import Brimlet.Menus
import "../../controls"

// The player's avatar in a round frame. It follows a new choice in the avatar picker.
Box {
    implicitWidth: 44
    implicitHeight: width
    radius: width / 2
    color: Theme.crema
    borderWidth: 2

    Image {
        id: avatar
        objectName: "playerAvatar"
        anchors.fill: parent
        anchors.margins: 2
        sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))

        SelectCharacter { targetImage: avatar }
    }
}
