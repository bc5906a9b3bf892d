import QtQuick
import Brimlet.Foundation
import Brimlet.Net
import Brimlet.Competitive
import "../controls"
import "competitive"
import "menu"

// The quiz table: the round's card in the middle, the account grids that its lines fill on either side, and the answer
// grid below. The strip along the top is kept for the round's ranking, and everything is kept under the layer of the
// final podium and, in the tutorial match, under its walk-through.
Item {
    id: table
    objectName: "competitiveTable"

    readonly property real margin: 24
    readonly property real cardWidth: 380
    readonly property real columnWidth: Math.min(460, (width - cardWidth - 4 * margin) / 2)
    readonly property real contentTop: rankingStrip.height + 12
    readonly property real contentBottom: answers.y - 14

    readonly property alias board: board
    readonly property alias card: card
    readonly property alias cardUI: card.cardUI
    readonly property alias selector: answers.selector
    readonly property alias rankingStrip: rankingStrip
    readonly property alias podiumLayer: podiumLayer
    readonly property alias tutorial: tutorial

    // The host runs the match; every device shows it through the table below.
    Item {
        NetworkObject { sceneKey: "rounds" }
        CompetitiveGameManager {
            playerTemplate: Component {
                Item {
                    NetworkObject { prefab: "CompetitivePlayer" }
                    CompetitiveNetworkPlayer {}
                }
            }
        }
    }
    CompetitiveTable {
        cardUI: table.cardUI
        selector: table.selector
        leaderBoard: leaderboard.leaderBoard
        resultBoard: podium.resultBoard
        competitiveAudio: CompetitiveAudio { correctClip: "AnswerCorrect"; wrongClip: "AnswerWrong" }
    }
    MusicTrigger { musicClip: "Quiz" }

    Rectangle { anchors.fill: parent; color: Theme.table }

    // The strip along the top, with the pause button.
    Item {
        id: rankingStrip
        objectName: "roundLeaderboardArea"
        width: parent.width
        height: 72

        PauseToggle {
            pauseScreen: pause.screen
            anchors { right: parent.right; rightMargin: table.margin; verticalCenter: parent.verticalCenter }
        }
    }

    CompetitiveBoard {
        id: board
        anchors.fill: parent
        card: card
        margin: table.margin
        columnWidth: table.columnWidth
        contentTop: table.contentTop
        contentBottom: table.contentBottom
    }

    CompetitiveCard {
        id: card
        x: (table.width - width) / 2
        y: table.contentTop
        width: table.cardWidth
        height: table.contentBottom - y
        ui: board.ui
    }

    AnswerGrid {
        id: answers
        // Clear of the report button in the corner.
        x: 64
        y: table.height - height - 14
        width: table.width - 2 * x
        height: 170
        cardUI: card.cardUI
    }

    // Between the rounds, and over everything the final podium.
    RoundLeaderboard { id: leaderboard }
    Item {
        id: podiumLayer
        objectName: "podiumLayer"
        anchors.fill: parent

        Podium { id: podium }
    }
    // The walk-through of the tutorial match, over everything but the pause screen; it stays away otherwise.
    // Hidden under the pause screen, whose shade then dims the table evenly.
    CompetitiveTutorial {
        id: tutorial
        isUnderPause: pause.screen.isPaused
        cardUI: card.cardUI
        card: card
        answerGrid: answers
        leftColumn: board.leftColumn
        rightColumn: board.rightColumn
        leaderboard: leaderboard
    }
    PauseOverlay { id: pause }
}
