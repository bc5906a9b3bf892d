import QtQuick
import Brimlet.Study

// The walk-through at each year's end and at bankruptcy. Its second step closes the books, and waits for the closing.
// Each panel stands in the middle column, where the card would be, and is as tall as its words.
Item {
    id: root

    property YearEndClosing closing
    // The parts of the table that the steps point at.
    property Item assetsBox
    property Item liabilitiesBox
    property Item equityBox
    property Item revenueBox
    property Item expensesBox
    property Item profitBox
    property Item totalEquity
    property Item totalLiabilitiesEquity
    property Item seeSaw

    // Under the pause screen only the overlay hides; the walk-through itself goes on as it was.
    property bool isUnderPause: false

    readonly property alias walkthrough: evaluation

    anchors.fill: parent

    EvaluationManager {
        id: evaluation
        objectName: "evaluationWalkthrough"
        stage: root
        panel: overlay.panel
        textItem: overlay.textItem
        pointer: overlay.pointer
        closing: root.closing
        closingStep: 1

        steps: [
            WalkthroughStep {
                textKey: "Study_Eval_YearEnd"
                highlightObjects: [root.revenueBox, root.expensesBox, root.profitBox]
                panelPosition: Qt.point(470, 150)
                panelSize: Qt.size(340, 0)
            },
            WalkthroughStep {
                textKey: "Study_Eval_ClearWarning"
                highlightObjects: [root.revenueBox, root.expensesBox, root.profitBox, root.equityBox, root.assetsBox]
                panelPosition: Qt.point(470, 110)
                panelSize: Qt.size(340, 0)
            },
            WalkthroughStep {
                textKey: "Study_Eval_Balance"
                highlightObjects: [root.assetsBox, root.liabilitiesBox, root.equityBox, root.profitBox,
                                   root.totalLiabilitiesEquity, root.seeSaw]
                panelPosition: Qt.point(470, 160)
                panelSize: Qt.size(340, 0)
            },
            WalkthroughStep {
                textKey: "Study_Eval_WinDefault"
                highlightObjects: [root.totalEquity, root.equityBox, root.profitBox]
                panelPosition: Qt.point(470, 130)
                panelSize: Qt.size(340, 0)
            }
        ]
        lossSteps: [
            WalkthroughStep {
                textKey: "Study_Eval_WinDefault"
                highlightObjects: [root.totalEquity, root.assetsBox]
                panelPosition: Qt.point(470, 130)
                panelSize: Qt.size(340, 0)
            }
        ]
    }
    WalkthroughOverlay {
        id: overlay
        visible: evaluation.active && !root.isUnderPause
        walkthrough: evaluation
    }
}
