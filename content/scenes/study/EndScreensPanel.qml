import QtQuick
import Brimlet.Foundation
import Brimlet.Study
import "../../controls"

// The end of the game: the win with the ranking, or the loss with its message; each goes back to the main menu.
Item {
    id: root

    readonly property alias endScreens: screens

    anchors.fill: parent

    EndScreens { id: screens }

    Item {
        anchors.fill: parent
        visible: screens.screen !== EndScreens.None

        Rectangle { anchors.fill: parent; color: Theme.shade }
        InputBlocker {}

        // A jingle as the end is shown: its own for the player's win, the other for a loss or another's win.
        Item {
            visible: screens.screen === EndScreens.Win && screens.isOwnWin
            PlaySfxOnEnable { clip: "Win" }
        }
        Item {
            visible: screens.screen === EndScreens.Loss || (screens.screen === EndScreens.Win && !screens.isOwnWin)
            PlaySfxOnEnable { clip: "Lose" }
        }

        Panel {
            id: panel
            objectName: screens.screen === EndScreens.Win ? "winOverlayPanel" : "loseOverlayPanel"
            anchors.centerIn: parent
            width: 620
            spacing: 18

            Label {
                objectName: "endScreenTitle"
                width: panel.innerWidth
                horizontalAlignment: Text.AlignHCenter
                size: Label.Title
                text: screens.title
            }
            Label {
                objectName: "loseOverlayText"
                width: panel.innerWidth
                visible: screens.screen === EndScreens.Loss
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.2
                text: screens.message
            }
            Label {
                width: panel.innerWidth
                visible: screens.screen === EndScreens.Win
                size: Label.Caption
                font.bold: true
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 0.6
                color: Theme.softInk
                textKey: "ResultsLabel"
            }
            Column {
                objectName: "endGameLeaderboard"
                width: panel.innerWidth
                visible: screens.screen === EndScreens.Win
                spacing: 8

                Repeater {
                    // A list of objects, which qmllint of Qt 6.4 has no type for.
                    model: screens.ranking // qmllint disable type

                    Item {
                        id: row

                        required property RankingRow modelData

                        width: parent.width
                        height: 64
                        scale: modelData.scale

                        Box {
                            anchors.fill: parent
                            radius: 16
                            color: row.modelData.isOwn ? "#fbe3b0" : Theme.table
                            borderColor: Theme.ink
                            borderWidth: row.modelData.isOwn ? 2 : 0
                        }
                        Label {
                            id: place
                            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                            width: 36
                            size: Label.Heading
                            // Vollkorn's old-style 1 reads as an I.
                            font.family: Theme.sans
                            text: row.modelData.place + "."
                        }
                        Box {
                            id: avatarFrame
                            anchors { left: place.right; leftMargin: 6; verticalCenter: parent.verticalCenter }
                            width: 48; height: 48; radius: 24
                            color: Theme.crema
                            borderWidth: 2

                            Image {
                                anchors.centerIn: parent
                                width: 40; height: 40
                                source: row.modelData.avatar
                                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                            }
                        }
                        Label {
                            anchors { left: avatarFrame.right; leftMargin: 14; right: equity.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            size: Label.Control
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                            text: row.modelData.isOwn && screens.ranking.length > 1
                                  ? row.modelData.name + " (" + Localization.ui.Get("YouLabel") + ")" : row.modelData.name
                        }
                        Label {
                            id: equity
                            anchors { right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter }
                            size: Label.Heading
                            font.family: Theme.sans
                            wrapMode: Text.NoWrap
                            text: row.modelData.equityText
                        }
                    }
                }
            }
            ActionButton {
                objectName: "GoToMainMenu"
                anchors.horizontalCenter: parent.horizontalCenter
                textKey: "MainMenuLabel"
                onClicked: screens.GoToMainMenu()
            }
        }
    }
}
