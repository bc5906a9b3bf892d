import QtQuick
import Brimlet.Competitive
import "../study"

// The quiz's guided walk-through, over the whole table: the books and their balance, a demonstration card to read,
// answer on the grid and see solved, and the leaderboard between rounds. The panel stands beside what each step
// points at: in the middle while the card is away, over the right column beside the card, and under the leaderboard's
// rows.
// The answer grid waits for its two picks; every other step waits for "Next".
Item {
    id: root
    objectName: "competitiveTutorial"

    // The parts of the table that the steps point at.
    property CompetitiveCardUI cardUI
    property Item card
    property Item answerGrid
    property Item leftColumn
    property Item rightColumn
    property RoundLeaderboard leaderboard
    // Under the pause screen only the overlay hides: the item itself stays as the walk-through left it, which in a
    // match that is no tutorial is hidden for good.
    property bool isUnderPause: false

    readonly property alias walkthrough: tutorial

    // Steps place the panel on a table 1280 units wide in the middle of the stage; the right column moves outwards on
    // a wider one.
    readonly property real tableLeft: (width - 1280) / 2
    readonly property point middle: Qt.point(450, 130)
    readonly property point besideCard: rightColumn ? Qt.point(rightColumn.x - tableLeft, rightColumn.y)
                                                    : Qt.point(854, 84)
    readonly property size besideCardSize: Qt.size(rightColumn ? rightColumn.width : 402, 0)

    anchors.fill: parent

    CompetitiveOverlayTutorialManager {
        id: tutorial
        objectName: "competitiveTutorialWalkthrough"
        stage: root
        panel: overlay.panel
        textItem: overlay.textItem
        pointer: overlay.pointer
        cardUI: root.cardUI
        leaderBoardUI: root.leaderboard ? root.leaderboard.leaderBoard : null
        riruZoviTable: root.answerGrid
        // One plus line above one minus line, so that the solution's halves read as the lines do.
        tutorialCards: ["TutorialBrokenWindow"]

        steps: [
            CompetitiveTutorialStep {
                textKey: "Competitive_Welcome"
                panelPosition: root.middle
                panelSize: Qt.size(380, 0)
            },
            CompetitiveTutorialStep {
                textKey: "Competitive_Seesaw"
                highlightObjects: [root.leftColumn, root.rightColumn]
                panelPosition: root.middle
                panelSize: Qt.size(380, 0)
            },
            CompetitiveTutorialStep {
                textKey: "Competitive_DrawCard"
                showsCard: true
                highlightObjects: [root.card]
                panelPosition: root.besideCard
                panelSize: root.besideCardSize
            },
            CompetitiveTutorialStep {
                textKey: "Competitive_ResolveCard"
                waitForInteraction: true
                highlightObjects: [root.answerGrid, root.card]
                panelPosition: root.besideCard
                panelSize: root.besideCardSize
            },
            CompetitiveTutorialStep {
                textKey: "Competitive_RevealCard"
                highlightObjects: [root.card]
                panelPosition: root.besideCard
                panelSize: root.besideCardSize
            },
            CompetitiveTutorialStep {
                textKey: "Competitive_Leaderboard"
                showsLeaderboard: true
                highlightObjects: [root.leaderboard ? root.leaderboard.standings : null]
                // Over the board's own footer, whose button the demonstration does not use.
                panelPosition: Qt.point(170, root.leaderboard ? root.leaderboard.footerTop + 16 : 480)
                panelSize: Qt.size(940, 0)
            },
            CompetitiveTutorialStep {
                textKey: "Competitive_Finish"
                panelPosition: root.besideCard
                panelSize: root.besideCardSize
            }
        ]
    }
    // The last step's words ask for "Next" too.
    WalkthroughOverlay {
        id: overlay
        visible: tutorial.active && !root.isUnderPause
        walkthrough: tutorial
        finishKey: "NextLabel"
    }
}
