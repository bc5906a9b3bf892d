import QtQuick
import "../controls"

// This year's profit or loss on the group colour, and below it on paper what it adds up with: the accumulated profit
// of the closed years, and under a rule the result of all years, which the equity box leaves out and the total of
// liabilities and equity counts in.
Item {
    id: area

    property bool isLoss
    property string titleKey
    // Another player's books on show count their accumulated profit in their equity box, and add nothing here.
    property bool showsEarlierYears: true
    property alias amount: amountText
    property alias allYears: allYearsText
    property alias grid: rows

    implicitHeight: bar.height + 6 + 26 + 8 + Math.max(28, allYearsLabel.implicitHeight + 4) + 6

    Box { anchors.fill: parent; color: Theme.paper; borderColor: Theme.line; borderWidth: 1 }
    Box {
        id: bar
        width: parent.width
        height: 46
        color: area.isLoss ? GroupColors.ink.expenses : GroupColors.ink.revenue

        Label {
            objectName: "profitLossLabel"
            x: 16
            width: parent.width - amountText.width - 44
            anchors.verticalCenter: parent.verticalCenter
            size: Label.Heading
            font.pixelSize: 22
            color: Theme.paper
            textKey: area.titleKey
        }
        Amount {
            id: amountText
            objectName: "profitLossAmount"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: Label.Control
            font.pixelSize: 20
            color: Theme.paper
        }
    }
    Rectangle { y: bar.height - 12; width: parent.width; height: 12; color: bar.color }
    Column {
        id: rows
        objectName: "accumulatedProfitGrid"
        x: 16
        y: bar.height + 6
        width: parent.width - 32
    }
    Item {
        id: allYears
        x: 16
        // At the foot, where it stays when the first closing brings the row above it.
        y: Math.max(rows.y + rows.height + 4, area.height - height - 6)
        width: parent.width - 32
        height: Math.max(28, allYearsLabel.implicitHeight + 4)
        visible: area.showsEarlierYears

        Rectangle { width: parent.width; height: 1; color: Theme.ink }
        Label {
            id: allYearsLabel
            width: parent.width - allYearsText.width - 12
            anchors.verticalCenter: parent.verticalCenter
            font.bold: true
            textKey: "ProfitAllYearsLabel"
        }
        Amount {
            id: allYearsText
            objectName: "profitLossSmallerText"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            font.bold: true
            color: Theme.ink
        }
    }
}
