import QtQuick
import Brimlet.Foundation
import "../controls"

Item {
    objectName: "LauncherCheckWarning"
    z: 32767

    LauncherCheck { id: check }
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: 600
        height: 44
        color: Qt.rgba(0, 0, 0, 0.75)

        Label {
            anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 4; bottomMargin: 4 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 16
            color: "white"
            text: check.message
        }
    }
}
