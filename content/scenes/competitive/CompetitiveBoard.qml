import QtQuick
import Brimlet.Competitive
import "../../table"

// The five account grids around the quiz's card, which the revealed lines fill, and the arrows between them that show
// where the money went. The assets and expenses stand on the left, the liabilities, equity and revenue on the right, as
// on the Study table.
Item {
    id: board
    objectName: "competitiveBoard"

    /// The card between the columns; its controls are the pop-up's.
    property CompetitiveCard card
    property real margin: 24
    property real columnWidth: 400
    property real contentTop: 0
    property real contentBottom: height
    readonly property alias ui: ui
    // The two sides of the books, for the walk-through to point at.
    readonly property alias leftColumn: left
    readonly property alias rightColumn: right

    CompetitiveUIBasic {
        id: ui
        entryTemplate: Component { AccountRow {} }
        popupWindow: board.card
        cardAnimator: board.card ? board.card.animator : null
        popupDescriptionText: board.card ? board.card.description : null
        popupTopTransactionText: board.card ? board.card.topHalf : null
        popupBottomTransactionText: board.card ? board.card.bottomHalf : null
        topImage: board.card ? board.card.topHalf : null
        bottomImage: board.card ? board.card.bottomHalf : null
        topImageIcon: board.card ? board.card.topHalf.sign : null
        bottomImageIcon: board.card ? board.card.bottomHalf.sign : null
        funnySprite: board.card ? board.card.picture : null
        expensesToAssetsImage: expensesToAssetsImage
        assetsToRevenueImage: assetsToRevenueImage
        assetsToLiabilitiesImage: assetsToLiabilitiesImage
        assetsToEquityImage: assetsToEquityImage
        expensesPointImage: expensesBox.point
        assetsPointImage: assetsBox.point
        revenuePointImage: revenueBox.point
        liabilitiesPointImage: liabilitiesBox.point
        equityPointImage: equityBox.point
        revenueGrid: revenueBox.grid
        assetsGrid: assetsBox.grid
        expensesGrid: expensesBox.grid
        liabilitiesGrid: liabilitiesBox.grid
        equityGrid: equityBox.grid
        plusSprite: "Plus"
        minusSprite: "Minus"
    }

    readonly property real boxesHeight: contentBottom - contentTop

    Column {
        id: left
        x: board.margin
        y: board.contentTop
        width: board.columnWidth
        spacing: 12

        AccountBox {
            id: assetsBox
            width: parent.width
            height: (board.boxesHeight - left.spacing) / 2
            group: "assets"
            titleKey: "AssetsLabel"
            tooltipKey: "TooltipAssets"
        }
        AccountBox {
            id: expensesBox
            width: parent.width
            height: board.boxesHeight - left.spacing - assetsBox.height
            group: "expenses"
            titleKey: "ExpensesLabel"
            tooltipKey: "TooltipExpenses"
        }
    }
    Column {
        id: right
        x: board.width - board.margin - board.columnWidth
        y: board.contentTop
        width: board.columnWidth
        spacing: 12

        readonly property real boxHeight: (board.boxesHeight - 2 * spacing) / 3

        AccountBox {
            id: liabilitiesBox
            width: parent.width
            height: right.boxHeight
            group: "liabilities"
            titleKey: "LiabilitiesLabel"
            tooltipKey: "TooltipLiabilities"
        }
        AccountBox {
            id: equityBox
            width: parent.width
            height: right.boxHeight
            group: "equity"
            titleKey: "EquityLabel"
            tooltipKey: "TooltipEquity"
        }
        AccountBox {
            id: revenueBox
            width: parent.width
            height: right.boxHeight
            group: "revenue"
            titleKey: "RevenueLabel"
            tooltipKey: "TooltipRevenue"
        }
    }

    // The arrows across the middle pass behind the card, which the scene puts above the board.
    FlowArrow {
        id: assetsToLiabilitiesImage
        objectName: "assetsToLiabilitiesImage"
        from: Qt.point(left.x + left.width + 16, left.y + 22)
        to: Qt.point(right.x - 8, right.y + liabilitiesBox.y + 22)
        bend: -30
    }
    FlowArrow {
        id: assetsToEquityImage
        objectName: "assetsToEquityImage"
        from: Qt.point(left.x + left.width + 16, left.y + 60)
        to: Qt.point(right.x - 8, right.y + equityBox.y + 22)
        bend: -30
    }
    FlowArrow {
        id: assetsToRevenueImage
        objectName: "assetsToRevenueImage"
        from: Qt.point(left.x + left.width + 16, left.y + 100)
        to: Qt.point(right.x - 8, right.y + revenueBox.y + 22)
        bend: 30
    }
    FlowArrow {
        id: expensesToAssetsImage
        objectName: "expensesToAssetsImage"
        from: Qt.point(left.x + left.width - 2, left.y + expensesBox.y + 22)
        to: Qt.point(left.x + left.width - 2, left.y + assetsBox.height - 30)
        bend: 34
    }
}
