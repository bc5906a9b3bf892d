import QtQuick
import Brimlet.Study

// The Study tutorials over the table. The first run's walks through the funding cards of the game that then goes
// on; the multiplayer menu's shows how a turn online goes, with an opponent's turn played on the table. Each panel
// stands clear of what its step lifts and of what the step's card changes: beside the card in the middle, or over
// boxes that the step does not talk about.
Item {
    id: root

    property PlayerUI playerUI
    property HistoryPanel history
    // The parts of the table that the steps talk about.
    property Item assetsBox
    property Item liabilitiesBox
    property Item equityBox
    property Item revenueBox
    property Item expensesBox
    property Item profitBox
    property Item totalEquity
    property Item equation
    property Item drawButton
    property Item nextRoundButton
    property Item historyButton
    property Item cardWindow
    property var playerFace: []

    // Under the pause screen only the overlay hides; the walk-through itself goes on as it was.
    property bool isUnderPause: false

    readonly property alias tutorialManager: manager
    readonly property alias aboveShade: overlay.aboveShade
    readonly property var boxes: [assetsBox, liabilitiesBox, equityBox, revenueBox, expensesBox]

    // Steps place the panel on a table 1280 units wide in the middle of the stage; the columns of boxes move outwards
    // on a wider stage and grow downwards on a taller one, so a panel laid over a box follows the box.
    readonly property real tableLeft: (width - 1280) / 2
    // Over the expenses, which the funding cards and the opponent's card leave alone, clear of the equation below.
    readonly property point overExpenses: expensesBox ? Qt.point(expensesBox.parent.x + expensesBox.x + 12 - tableLeft,
                                                                 expensesBox.parent.y + expensesBox.y + 12)
                                                      : Qt.point(40, 345)
    // Above the caption that names whose turn it is, which stands in the middle of the table.
    readonly property point aboveCaption: Qt.point(440, 72)
    readonly property size aboveCaptionSize: Qt.size(400, 0)
    readonly property size overExpensesSize: Qt.size(expensesBox ? Math.max(340, expensesBox.width - 24) : 380, 0)
    // Over equity and revenue, which the beans leave alone, clear of the liabilities' heading and of the profit.
    readonly property point overEquity: equityBox ? Qt.point(equityBox.parent.x + equityBox.x + 12 - tableLeft,
                                                             equityBox.parent.y + equityBox.y)
                                                  : Qt.point(870, 250)
    readonly property size overEquitySize: Qt.size(equityBox ? Math.max(340, equityBox.width - 24) : 370, 0)

    anchors.fill: parent

    TutorialManager {
        id: manager
        objectName: "studyTutorial"
        stage: root
        panel: overlay.panel
        textItem: overlay.textItem
        pointer: overlay.pointer
        playerUI: root.playerUI

        // The first run: the books, the balance, the score, and the four funding cards one by one, with a look at
        // the journal after the equipment.
        steps: [
            TutorialStep {
                textKey: "Study_Tut_Boxes"
                highlightObjects: root.boxes
                panelPosition: Qt.point(470, 120)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_Seesaw"
                highlightObjects: [root.equation]
                panelPosition: Qt.point(470, 150)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_DataPanel"
                highlightObjects: [root.totalEquity]
                panelPosition: Qt.point(470, 110)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_DrawCardIntro"
                highlightObjects: [root.drawButton]
                panelPosition: Qt.point(470, 90)
                panelSize: Qt.size(340, 0)
                showsCard: true
                waitForInteraction: true
                awaits: "draw"
            },
            TutorialStep {
                textKey: "Study_Tut_ReadCard1"
                highlightObjects: [root.cardWindow]
                panelPosition: root.overExpenses
                panelSize: root.overExpensesSize
                waitForInteraction: true
                awaits: "closeCard"
            },
            TutorialStep {
                textKey: "Study_Tut_InvestorContribution"
                highlightObjects: [root.assetsBox, root.equityBox]
                panelPosition: Qt.point(470, 120)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_DrawCardBasic"
                highlightObjects: [root.drawButton, root.cardWindow, root.equation]
                panelPosition: root.overExpenses
                panelSize: root.overExpensesSize
                showsCard: true
                waitForInteraction: true
                awaits: "closeCard"
            },
            TutorialStep {
                textKey: "Study_Tut_DrawCard"
                highlightObjects: [root.drawButton, root.cardWindow, root.assetsBox]
                panelPosition: root.overExpenses
                panelSize: root.overExpensesSize
                showsCard: true
                waitForInteraction: true
                awaits: "closeCard"
            },
            TutorialStep {
                textKey: "Study_Tut_AssetSwap"
                highlightObjects: [root.assetsBox]
                panelPosition: Qt.point(470, 120)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_HistoryLogOpen"
                highlightObjects: [root.historyButton]
                panelPosition: Qt.point(470, 100)
                panelSize: Qt.size(340, 0)
                waitForInteraction: true
                awaits: "history"
            },
            TutorialStep {
                textKey: "Study_Tut_Ledger"
                highlightObjects: [root.history.journal]
                panelPosition: Qt.point(330, 60)
                panelSize: Qt.size(620, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_EquityChart"
                highlightObjects: [root.history.equityChart]
                panelPosition: Qt.point(330, 390)
                panelSize: Qt.size(620, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_HistoryLogClose"
                highlightObjects: [root.history.closeButton]
                panelPosition: Qt.point(470, 200)
                panelSize: Qt.size(340, 0)
                waitForInteraction: true
                awaits: "closeHistory"
            },
            TutorialStep {
                textKey: "Study_Tut_DrawCardAlt"
                highlightObjects: [root.drawButton, root.cardWindow, root.expensesBox]
                panelPosition: root.overEquity
                panelSize: root.overEquitySize
                showsCard: true
                waitForInteraction: true
                awaits: "closeCard"
            },
            TutorialStep {
                textKey: "Study_Tut_ExpenseFocus"
                highlightObjects: [root.expensesBox, root.profitBox, root.totalEquity]
                panelPosition: Qt.point(470, 120)
                panelSize: Qt.size(340, 0)
            }
        ]

        // From the multiplayer menu: a turn as it goes online, and an opponent's turn played on the table.
        multiplayerSteps: [
            TutorialStep {
                textKey: "Study_Tut_Boxes"
                highlightObjects: root.boxes
                panelPosition: Qt.point(470, 120)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_Seesaw"
                highlightObjects: [root.equation]
                panelPosition: Qt.point(470, 150)
                panelSize: Qt.size(340, 0)
            },
            TutorialStep {
                textKey: "Study_Tut_MultiplayerIntro"
                highlightObjects: [root.drawButton]
                panelPosition: Qt.point(470, 90)
                panelSize: Qt.size(340, 0)
                showsCard: true
                waitForInteraction: true
                awaits: "draw"
            },
            TutorialStep {
                textKey: "Study_Tut_ReadCard2"
                highlightObjects: [root.cardWindow]
                panelPosition: root.overExpenses
                panelSize: root.overExpensesSize
                waitForInteraction: true
                awaits: "closeCard"
            },
            TutorialStep {
                textKey: "Study_Tut_EndTurnEnabled"
                highlightObjects: [root.nextRoundButton]
                panelPosition: Qt.point(470, 90)
                panelSize: Qt.size(340, 0)
                showEndTurnButton: true
                endTurnInteractable: true
                waitForInteraction: true
            },
            TutorialStep {
                textKey: "Study_Tut_OpponentTurn"
                highlightObjects: root.playerFace.concat(root.boxes)
                panelPosition: root.aboveCaption
                panelSize: root.aboveCaptionSize
                simulateOpponentTurn: true
                simulateOpponentName: "Sam"
                simulateOpponentAvatarIndex: 3
            },
            TutorialStep {
                textKey: "Study_Tut_MeetOpponent"
                highlightObjects: [root.cardWindow]
                panelPosition: root.overExpenses
                panelSize: root.overExpensesSize
                showsCard: true
                simulateOpponentTurn: true
                simulateOpponentName: "Sam"
                simulateOpponentAvatarIndex: 3
            },
            TutorialStep {
                textKey: "Study_Tut_YourTurnAgain"
                highlightObjects: root.playerFace.concat(root.boxes)
                panelPosition: root.aboveCaption
                panelSize: root.aboveCaptionSize
            }
        ]
    }
    WalkthroughOverlay {
        id: overlay
        visible: manager.active && !root.isUnderPause
        walkthrough: manager
    }
}
