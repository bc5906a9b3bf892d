import QtQuick
import Brimlet.Foundation
import Brimlet.Competitive
import "../../controls"
import "../../table"

// The answer grid under the card: a plus and a minus button for each of the five groups, the plus row on top. Each
// button says its group in words and its sign as a big mark, so that neither depends on its colour. After the second
// pick the buttons go until the next round.
Item {
    id: grid
    objectName: "answerGrid"

    property CompetitiveCardUI cardUI
    readonly property alias selector: selector
    readonly property real spacing: 12
    readonly property real buttonWidth: (width - 4 * spacing) / 5
    readonly property real buttonHeight: Math.max(Theme.touchTarget, (height - hint.height - 8 - spacing) / 2)
    readonly property real badgeWidth: Math.min(42, buttonHeight - 16)
    // One size for every group's name, the largest at which the longest name fits, so that no button reads louder
    // than another in a language with a long word among them.
    readonly property real labelWidth: buttonWidth - badgeWidth - 26
    readonly property real labelSize: {
        let widest = 1
        for (const metrics of [assetsName, liabilitiesName, equityName, revenueName, expensesName])
            widest = Math.max(widest, metrics.advanceWidth)
        return Math.max(16, Math.min(26, Math.floor(26 * labelWidth / widest)))
    }

    implicitHeight: 170

    CompetitiveRiruZoviSelector {
        id: selector
        cardUI: grid.cardUI
    }

    readonly property var groups: [
        { name: "Assets", key: "AssetsLabel", colors: "assets" },
        { name: "Liabilities", key: "LiabilitiesLabel", colors: "liabilities" },
        { name: "Equity", key: "EquityLabel", colors: "equity" },
        { name: "Revenue", key: "RevenueLabel", colors: "revenue" },
        { name: "Expenses", key: "ExpensesLabel", colors: "expenses" }
    ]

    component NameMetrics: TextMetrics {
        font.family: Theme.serif
        font.pixelSize: 26
        font.bold: true
    }
    NameMetrics { id: assetsName; text: Localization.ui.Get("AssetsLabel") }
    NameMetrics { id: liabilitiesName; text: Localization.ui.Get("LiabilitiesLabel") }
    NameMetrics { id: equityName; text: Localization.ui.Get("EquityLabel") }
    NameMetrics { id: revenueName; text: Localization.ui.Get("RevenueLabel") }
    NameMetrics { id: expensesName; text: Localization.ui.Get("ExpensesLabel") }

    Label {
        id: hint
        objectName: "answerGridHint"
        width: parent.width
        height: 26
        horizontalAlignment: Text.AlignHCenter
        size: Label.Control
        color: Theme.softInk
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        textKey: selector.clickCount === 0 ? "AnswerPickFirstLabel" : "AnswerPickSecondLabel"
        // Each hint only while it is true: a pick while the grid takes one, the wait between the answer and the reveal.
        visible: selector.isTakingAnswers && selector.clickCount < 2
    }
    Label {
        objectName: "answerSentText"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        size: Label.Heading
        font.pixelSize: 30
        textKey: "AnswerSentLabel"
        visible: selector.isTakingAnswers && selector.clickCount >= 2
    }

    AnswerButton { index: 0 }
    AnswerButton { index: 1 }
    AnswerButton { index: 2 }
    AnswerButton { index: 3 }
    AnswerButton { index: 4 }
    AnswerButton { index: 5 }
    AnswerButton { index: 6 }
    AnswerButton { index: 7 }
    AnswerButton { index: 8 }
    AnswerButton { index: 9 }

    // The plus row of the five groups above their minus row.
    component AnswerButton: MultiTargetButton {
        id: button

        property int index
        readonly property var group: grid.groups[index % 5]
        readonly property bool plus: index < 5
        readonly property color ink: GroupColors.ink[group.colors]

        objectName: "answer" + group.name + (plus ? "Plus" : "Minus")
        // Locked until a round asks for an answer.
        interactable: false
        x: (index % 5) * (grid.buttonWidth + grid.spacing)
        y: hint.height + 8 + (plus ? 0 : grid.buttonHeight + grid.spacing)
        width: grid.buttonWidth
        height: grid.buttonHeight
        normalColor: GroupColors.fill[group.colors]
        disabledColor: Qt.lighter(normalColor, 1.04)
        hoverScale: 1.04
        // The grid itself ignores a second click on the same pick; a blocked button would lose its picked colour.
        allowDoubleClick: true
        background: Box {
            color: button.tint
            radius: 16
            borderColor: button.ink
            borderWidth: button.visualFocus || answer.isSelected ? 4 : 2
        }

        CompetitiveRiruZoviButton {
            id: answer
            group: button.group.name
            isPositive: button.plus
            normalColorToken: GroupColors.fill[button.group.colors]
            selectedColorToken: button.ink
        }

        Box {
            id: badge
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: grid.badgeWidth; height: width; radius: width / 2
            color: answer.isSelected ? Theme.paper : button.ink
            opacity: button.enabled ? 1 : 0.55

            Icon {
                anchors.centerIn: parent
                width: parent.width * 0.62; height: width
                name: button.plus ? "Plus" : "Minus"
                color: answer.isSelected ? button.ink : Theme.paper
            }
        }
        Label {
            objectName: button.objectName + "Text"
            x: badge.x + badge.width + 8
            width: parent.width - x - 8
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            size: Label.Heading
            font.pixelSize: grid.labelSize
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            wrapMode: Text.NoWrap
            color: answer.isSelected ? Theme.paper : button.ink
            opacity: button.enabled ? 1 : 0.55
            textKey: button.group.key
        }
    }
}
