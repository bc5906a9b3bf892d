import QtQuick
import Brimlet.Engine
import Brimlet.Competitive
import "../../controls"

// One place of the podium: a block that rises from the floor, with the rank and the score on its face and the player
// above it. Its bottom edge is the floor; the podium sets its height.
Item {
    id: place

    property int rank: 1
    property color blockColor: Theme.crema
    readonly property alias resultUser: user

    objectName: "podiumPlace" + rank
    y: -160
    width: 280
    height: 160
    visible: false
    transformOrigin: Item.Bottom

    ResultUser {
        id: user
        rankText: rankText
        playerNameText: playerNameText
        scoreText: scoreText
        circleImage: avatar
    }

    Box {
        id: avatar
        objectName: "podiumAvatar" + place.rank

        property alias source: picture.source

        anchors { horizontalCenter: parent.horizontalCenter; bottom: playerNameText.top; bottomMargin: 8 }
        width: place.rank === 1 ? 112 : 92
        height: width
        radius: width / 2
        color: Theme.crema
        borderWidth: 3

        Image {
            id: picture
            anchors.fill: parent
            anchors.margins: 5
            sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
        }
    }
    Label {
        id: playerNameText
        objectName: "podiumName" + place.rank
        anchors { bottom: parent.top; bottomMargin: 10 }
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.serif
        font.pixelSize: 32
        font.bold: true
        color: Theme.paper
        wrapMode: Text.NoWrap
        // A long name gets smaller before it loses its end.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 22
        elide: Text.ElideRight
    }

    Box {
        anchors.fill: parent
        radius: 18
        color: place.blockColor
        borderWidth: 3
    }
    // Squares off the block's foot on the floor.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 18
        color: place.blockColor
        border.color: Theme.ink
        border.width: 3
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 3; rightMargin: 3; bottomMargin: 3 }
        height: 20
        color: place.blockColor
    }
    Label {
        id: rankText
        objectName: "podiumRank" + place.rank
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
        font.family: Theme.sans
        font.pixelSize: 64
        font.bold: true
        wrapMode: Text.NoWrap
    }
    Label {
        id: scoreText
        objectName: "podiumScore" + place.rank
        anchors { horizontalCenter: parent.horizontalCenter; top: rankText.bottom; topMargin: 0 }
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.sans
        font.pixelSize: 34
        font.bold: true
        wrapMode: Text.NoWrap
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 20
    }
}
