import QtQuick
import Brimlet.Engine
import Brimlet.Competitive
import "../../controls"

// Between two rounds, over the whole window: a row for each player with the avatar, the name, whether the round went
// right and the total score, highest first, and the round counter. The board shows and hides itself; its continue
// button shows on the host alone.
Item {
    id: root
    objectName: "roundLeaderboard"

    readonly property alias leaderBoard: board
    // Where the title and the rows stand, for the walk-through to point at, and where the footer begins below them.
    readonly property alias standings: standings
    readonly property real footerTop: sheet.y + footer.y
    readonly property real rowHeight: 84
    readonly property real rowGap: 12
    readonly property int rowCount: rows.children.length

    anchors.fill: parent

    LeaderBoardUI {
        id: board
        objectName: "leaderBoardUI"
        container: rows
        rowSpacing: root.rowGap
        continueButton: continueButton
        roundCounterText: roundCounterText
        rowTemplate: Component {
            Item {
                id: row
                width: rows.width
                height: root.rowHeight

                // Greyed out while the player is gone from the match.
                readonly property alias nameColor: name.color
                readonly property color goneColor: Theme.softInk

                LeaderUser {
                    image: avatar
                    nameText: name
                    isCorrectImage: result
                    scoreText: score
                    correctSprite: Qt.resolvedUrl("../../pictures/ui/ResultCorrect.svg")
                    wrongSprite: Qt.resolvedUrl("../../pictures/ui/ResultWrong.svg")
                    scoreFlashColorToken: Theme.action
                    disconnectedColorToken: row.goneColor
                }
                Box {
                    anchors.fill: parent
                    radius: 20
                    color: Theme.table
                    borderColor: Theme.line
                    borderWidth: 2
                }
                Box {
                    id: avatar
                    objectName: "leaderAvatar"

                    property alias source: picture.source

                    anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                    width: 64; height: 64; radius: 32
                    color: Theme.crema
                    borderWidth: 3

                    Image {
                        id: picture
                        objectName: "leaderFace"
                        anchors.fill: parent
                        anchors.margins: 4
                        // The circle behind the face takes the colour of a player who is gone; the face fades with it.
                        opacity: Qt.colorEqual(avatar.color, row.goneColor) ? 0.45 : 1
                        sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale),
                                            Math.ceil(height * GameWindow.stageScale))
                    }
                }
                Label {
                    id: name
                    objectName: "leaderName"
                    anchors { left: avatar.right; leftMargin: 20; right: result.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    font.family: Theme.serif
                    font.pixelSize: 32
                    font.bold: true
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                }
                Image {
                    id: result
                    objectName: "leaderResult"
                    anchors { right: score.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    width: 52; height: 52
                    visible: false
                    sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
                }
                Label {
                    id: score
                    objectName: "leaderScore"
                    anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    width: 150
                    horizontalAlignment: Text.AlignRight
                    font.family: Theme.sans
                    font.pixelSize: 40
                    font.bold: true
                    wrapMode: Text.NoWrap
                    text: "0"
                }
            }
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.shade }
    InputBlocker {}

    Item {
        id: sheet
        anchors.centerIn: parent
        width: Math.min(root.width - 80, 940)
        height: header.height + rowsArea.height + footer.height

        Box { y: 8; width: parent.width; height: parent.height; radius: 28; color: "#4d1a0f0a" }
        Box { anchors.fill: parent; radius: 28; borderWidth: 3 }

        Item {
            id: standings
            objectName: "leaderboardStandings"
            width: parent.width
            height: header.height + rowsArea.height
        }
        Item {
            id: header
            width: parent.width
            height: 96

            Box { anchors.fill: parent; radius: 28; color: Theme.ink }
            // Squares off the band's lower corners, so that it sits on the sheet like a lid.
            Rectangle { y: parent.height - 28; width: parent.width; height: 28; color: Theme.ink }

            Icon {
                id: trophy
                anchors { left: parent.left; leftMargin: 32; verticalCenter: parent.verticalCenter }
                width: 44; height: 44
                name: "Trophy"
                color: Theme.crema
            }
            Label {
                objectName: "leaderboardTitle"
                anchors { left: trophy.right; leftMargin: 16; right: roundPill.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
                size: Label.Title
                font.pixelSize: 44
                color: Theme.crema
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                textKey: "LeaderboardLabel"
            }
            Box {
                id: roundPill
                anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                width: roundCaption.implicitWidth + roundCounterText.implicitWidth + 52
                height: 60
                radius: 30
                color: Theme.crema
                // A board that counts no rounds, as the tutorial's, says nothing of them.
                visible: roundCounterText.text !== ""

                Label {
                    id: roundCaption
                    anchors { left: parent.left; leftMargin: 22; baseline: roundCounterText.baseline }
                    font.pixelSize: 20
                    font.bold: true
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1
                    wrapMode: Text.NoWrap
                    textKey: "RoundLabel"
                }
                Label {
                    id: roundCounterText
                    objectName: "roundCounterText"
                    anchors { left: roundCaption.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    font.family: Theme.sans
                    font.pixelSize: 34
                    font.bold: true
                    wrapMode: Text.NoWrap
                }
            }
        }

        Item {
            id: rowsArea
            y: header.height
            width: parent.width
            height: Math.max(root.rowHeight, rows.implicitHeight) + 48

            Column {
                id: ranks
                x: 24
                y: 24
                spacing: root.rowGap

                Repeater {
                    model: root.rowCount

                    Label {
                        required property int index
                        objectName: "leaderRank" + index
                        width: 52
                        height: root.rowHeight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.sans
                        font.pixelSize: 40
                        font.bold: true
                        color: index === 0 ? Theme.action : Theme.softInk
                        text: index + 1
                    }
                }
            }
            Item {
                id: rows
                objectName: "leaderRows"
                x: 88
                y: 24
                width: parent.width - x - 28
                height: implicitHeight
            }
        }

        Item {
            id: footer
            y: header.height + rowsArea.height
            width: parent.width
            height: 96

            Label {
                objectName: "waitingForHostText"
                anchors { left: parent.left; leftMargin: 32; right: continueButton.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                visible: !continueButton.visible
                size: Label.Control
                font.pixelSize: 22
                color: Theme.softInk
                textKey: "WaitingForHostLabel"
            }
            ActionButton {
                id: continueButton
                objectName: "continueButton"
                anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
                width: Math.max(240, implicitWidth)
                implicitHeight: 60
                textKey: "ContinueLabel"
            }
        }
    }
}
