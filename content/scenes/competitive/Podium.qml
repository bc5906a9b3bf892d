import QtQuick
import Brimlet.Competitive
import "../../controls"

// The end of a competitive match, over the whole window: the three best players rise on their blocks, last place
// first, and the exit goes back to the start. Hidden until the results come.
Item {
    id: root
    objectName: "podium"

    readonly property alias resultBoard: board

    anchors.fill: parent

    ResultBoardUI {
        id: board
        objectName: "resultBoardUI"
        rootPanel: panel
        // A list of objects, which qmllint of Qt 6.4 has no type for.
        podiumSlots: [first.resultUser, second.resultUser, third.resultUser] // qmllint disable type
        exitButton: exitButton
    }

    Item {
        id: panel
        objectName: "podiumPanel"
        anchors.fill: parent

        Rectangle { anchors.fill: parent; color: Theme.ink }
        InputBlocker {}
        // A warm light on the stage behind the blocks.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: floor.y - height * 0.62
            width: Math.min(parent.width * 0.9, 1100)
            height: width * 0.62
            radius: height / 2
            color: "#4a3023"
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: floor.y - height * 0.66
            width: Math.min(parent.width * 0.62, 760)
            height: width * 0.62
            radius: height / 2
            color: "#5a3b2b"
        }

        Row {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 28 }
            spacing: 18

            Icon { anchors.verticalCenter: parent.verticalCenter; width: 48; height: 48; name: "Trophy"; color: Theme.crema }
            Label {
                objectName: "podiumTitle"
                anchors.verticalCenter: parent.verticalCenter
                size: Label.Title
                font.pixelSize: 52
                color: Theme.crema
                wrapMode: Text.NoWrap
                textKey: "ResultsLabel"
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; width: 48; height: 48; name: "Trophy"; color: Theme.crema }
        }

        // The floor line: the blocks stand on it and grow upwards from it.
        Item {
            id: floor
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 112 }
            width: 3 * 280 + 2 * 28
            height: 0

            Rectangle { x: -60; y: 0; width: parent.width + 120; height: 6; radius: 3; color: Theme.crema }

            PodiumPlace { id: second; rank: 2; x: 0; blockColor: "#e6dccb" }
            PodiumPlace { id: first; rank: 1; x: 280 + 28; blockColor: Theme.crema }
            PodiumPlace { id: third; rank: 3; x: 2 * (280 + 28); blockColor: "#e9b48f" }
        }

        ActionButton {
            id: exitButton
            objectName: "exitButton"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 30 }
            width: Math.max(240, implicitWidth)
            implicitHeight: 56
            textKey: "MainMenuLabel"
        }
    }
}
