import QtQuick
import Brimlet.Engine
import Brimlet.Sessions
import "../../controls"

// One member of the lobby: avatar, name, ready flag, round trip and, for the host, a kick button. The lobby controller
// makes it from this template and fills it through its container.
Item {
    id: row

    width: parent ? parent.width : 0
    height: 60

    LobbyPlayerContainer {
        avatarImage: avatar
        crownImage: crown
        hostBadge: hostBadge
        playerNameText: name
        kickButton: kick
        readyStatusImage: ready
        pingText: ping
        localHighlight: highlight
        pingGoodToken: Theme.success
        pingWarningToken: Theme.warning
        pingBadToken: Theme.error
    }

    Box {
        id: highlight
        objectName: "localHighlight"
        anchors.fill: parent
        visible: false
        radius: 14
        color: "#fbe9c4"
        borderWidth: 2
        borderColor: Theme.crema
    }
    Box {
        id: frame
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 48; height: 48; radius: 24
        color: Theme.crema
        borderWidth: 2

        Image {
            id: avatar
            objectName: "avatarImage"
            anchors.fill: parent
            anchors.margins: 2
            sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
        }
        Icon {
            id: crown
            objectName: "crownImage"
            visible: false
            x: -4; y: -10
            width: 20; height: 20
            name: "Crown"
        }
    }
    Row {
        id: line
        x: frame.x + frame.width + 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        readonly property real room: status.x - x - 12

        Label {
            id: name
            objectName: "playerNameText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(40, line.room - (hostBadge.visible ? hostBadge.width + 8 : 0)
                                                    - (youTag.visible ? youTag.width + 8 : 0)))
            size: Label.Control
            wrapMode: Text.NoWrap
            // A long name gets smaller before it loses its end.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 15
            elide: Text.ElideRight
        }
        Box {
            id: hostBadge
            objectName: "hostBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: false
            width: hostCaption.x + hostCaption.implicitWidth + 10
            height: 26; radius: 13
            color: Theme.ink

            Icon { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "Crown"; color: Theme.crema }
            Label {
                id: hostCaption
                x: 28
                anchors.verticalCenter: parent.verticalCenter
                size: Label.Caption
                font.bold: true
                color: Theme.paper
                textKey: "HostLabel"
            }
        }
        Box {
            id: youTag
            objectName: "youTag"
            anchors.verticalCenter: parent.verticalCenter
            visible: highlight.visible
            width: youCaption.implicitWidth + 20
            height: 26; radius: 13
            color: Theme.crema
            borderWidth: 2

            Label {
                id: youCaption
                anchors.centerIn: parent
                size: Label.Caption
                font.bold: true
                textKey: "YouLabel"
            }
        }
    }
    Row {
        id: status
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 10

        Label {
            id: ping
            objectName: "pingText"
            anchors.verticalCenter: parent.verticalCenter
            visible: false
            leftPadding: 22
            size: Label.Caption
            font.bold: true
            wrapMode: Text.NoWrap

            Icon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; name: "Signal"; color: ping.color }
        }
        // An icon of the interface drawn in its colour, or else a picture.
        Picture {
            id: ready
            objectName: "readyStatusImage"
            anchors.verticalCenter: parent.verticalCenter
            visible: false
            width: 30; height: 30
            source: !asset ? "" : asset.startsWith("ui/icons/")
                    ? "image://icons/" + asset.slice(9) + "/" + (asset.endsWith("NotReady") ? Theme.softInk : Theme.success).toString().slice(1)
                    : Qt.resolvedUrl("../../pictures/" + asset + ".svg")
        }
        // The kick button keeps its place while hidden, so that the rows of the list stay aligned.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44

            MultiTargetButton {
                id: kick
                objectName: "kick_" + name.text
                visible: false
                width: 44; height: 44
                normalColor: Theme.table
                allowDoubleClick: true
                background: Box { color: kick.tint; radius: 22; borderWidth: kick.visualFocus || kick.hovered ? 2 : 0; borderColor: Theme.error }

                Icon { anchors.centerIn: parent; width: 24; height: 24; name: "Kick"; color: Theme.error }
            }
        }
    }
}
