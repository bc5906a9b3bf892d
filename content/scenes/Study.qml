import QtQuick
import QtQuick.Shapes
import Brimlet.Engine
import Brimlet.Foundation
import Brimlet.Net
import Brimlet.Study
import "../controls"
import "../table"
import "menu"
import "study"

// The Study table: the balance sheet on the left and right, the profit and loss below it, the deck and the card in
// the middle, the balance equation along the bottom.
Item {
    id: table

    readonly property real margin: 24
    readonly property real cardWidth: 312
    readonly property real columnWidth: Math.min(520, (width - cardWidth - 4 * margin - 80) / 2)
    readonly property real contentTop: bar.height + 8
    readonly property real contentBottom: height - equation.height - 8
    readonly property real rightX: width - margin - columnWidth
    // The turn is being played from the keyboard: each of its buttons hands the focus on to the next that it brings,
    // unless the keyboard has gone elsewhere meanwhile, such as to the pause screen.
    property bool playsByKeyboard: false

    function keyboardIsOnTheTurn() {
        const focused = Window.activeFocusItem;
        return !focused || !focused.visible || focused === Window.contentItem || focused === drawButton
            || focused === nextRoundButton || focused === closeButton || focused === noButton || focused === yesButton;
    }
    function handFocusToTurn() {
        if (!playsByKeyboard || !keyboardIsOnTheTurn())
            return;
        const next = drawButton.visible && drawButton.enabled ? drawButton
                   : nextRoundButton.visible && nextRoundButton.enabled ? nextRoundButton : null;
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }
    function handFocusToCard(button) {
        if (playsByKeyboard && keyboardIsOnTheTurn() && button.visible && button.enabled && !closeButton.visualFocus
                && !noButton.visualFocus && !yesButton.visualFocus)
            button.forceActiveFocus(Qt.TabFocusReason);
    }

    GameManager {
        offersFirstRunTutorial: true
        playerTemplate: Component {
            Item {
                NetworkObject { prefab: "Player" }
                Player {}
            }
        }
    }
    // The table has a tune of its own, which a story's or a tutorial's music takes over for a while.
    MusicTrigger { musicClip: "Table" }
    PlayerUI {
        id: playerUI
        board: board
        popup: popup
        noteBubble: hint
        evaluation: evaluationPanel.walkthrough
        endScreens: endScreensPanel.endScreens
        myTurnClip: "MyTurn"
        drawCardButton: drawButton
        nextRoundButton: nextRoundButton
    }
    AccountBoard {
        id: board
        rowTemplate: Component { AccountRow {} }
        revenueGrid: revenueBox.grid
        assetsGrid: assetsBox.grid
        expensesGrid: expensesBox.grid
        liabilitiesGrid: liabilitiesBox.grid
        equityGrid: equityBox.grid
        revenueValue: revenueBox.total
        assetsValue: assetsBox.total
        expensesValue: expensesBox.total
        liabilitiesValue: liabilitiesBox.total
        equityValue: equityBox.total
        totalEquityValue: totalEquityValue
        totalLEValue: totalLEValue
        accumulatedProfitGrid: profitBar.grid
        profitLossAmount: profitBar.amount
        profitLossSmallerText: profitBar.allYears
        balanceAssetsText: assetsChip.value
        balanceExpensesText: expensesChip.value
        balanceExpensesAndAssetsText: leftSide
        balanceLiabilitiesEquityText: liabilitiesEquityChip.value
        balanceRevenueText: revenueChip.value
        balanceLiabilitiesRevenueEquityText: rightSide
        seeSaw: beam
        expensesToAssetsImage: expensesToAssetsImage
        assetsToRevenueImage: assetsToRevenueImage
        assetsToLiabilitiesImage: assetsToLiabilitiesImage
        assetsToEquityImage: assetsToEquityImage
        revenuePointImage: revenueBox.point
        assetsPointImage: assetsBox.point
        expensesPointImage: expensesBox.point
        liabilitiesPointImage: liabilitiesBox.point
        equityPointImage: equityBox.point
    }

    Rectangle { anchors.fill: parent; color: Theme.table }

    // The player, the year and the score.
    Rectangle {
        id: bar
        width: parent.width
        height: 60
        color: Theme.ink

        Box {
            id: barAvatar
            x: table.margin
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44; radius: 22
            color: Theme.crema

            Image {
                objectName: "playerIcon"
                anchors.fill: parent
                anchors.margins: 2
                source: playerUI.avatar
                sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
            }
        }
        Label {
            id: barName
            objectName: "playerNameValue"
            x: table.margin + 56
            width: Math.min(implicitWidth, yearLine.x - x - 16)
            anchors.verticalCenter: parent.verticalCenter
            size: Label.Heading
            color: Theme.paper
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: playerUI.playerName
        }
        Row {
            id: yearLine
            anchors.centerIn: parent
            spacing: 10

            Label {
                objectName: "currentYearText"
                size: Label.Heading
                font.family: Theme.sans
                font.pixelSize: 22
                color: Theme.crema
                text: playerUI.yearLabel
            }
            Label { size: Label.Heading; font.family: Theme.sans; font.pixelSize: 22; color: Theme.crema; text: "·"; visible: playerUI.cardsLeftLabel !== "" }
            Label {
                objectName: "numberOfAvailableCardsText"
                visible: text !== ""
                size: Label.Heading
                font.family: Theme.sans
                font.pixelSize: 22
                color: Theme.crema
                text: playerUI.cardsLeftLabel
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: table.margin + 56; verticalCenter: parent.verticalCenter }
            spacing: 14

            Column {
                id: totalEquityColumn
                anchors.verticalCenter: parent.verticalCenter

                Label {
                    anchors.right: parent.right
                    size: Label.Caption
                    font.pixelSize: 12
                    font.bold: true
                    font.letterSpacing: 1.2
                    font.capitalization: Font.AllUppercase
                    color: Theme.line
                    wrapMode: Text.NoWrap
                    textKey: "TotalEquityLabel"
                }
                Amount {
                    id: totalEquityValue
                    objectName: "totalEquityValue"
                    anchors.right: parent.right
                    size: Label.Control
                    font.pixelSize: 24
                    color: Theme.paper
                }
            }
            ActionButton {
                id: historyButton
                objectName: "ShowHistory"
                allowDoubleClick: true
                anchors.verticalCenter: parent.verticalCenter
                height: Theme.touchTarget
                normalColor: "#5a4337"
                textKey: "HistoryLabel"
                onClicked: playerUI.ShowHistory()
            }
        }
        PauseToggle {
            pauseScreen: pause.screen
            anchors { right: parent.right; rightMargin: table.margin; verticalCenter: parent.verticalCenter }
        }
    }

    // The balance sheet and the profit and loss, left.
    Column {
        id: left
        x: table.margin
        y: table.contentTop
        width: table.columnWidth
        spacing: 8

        readonly property real boxes: table.contentBottom - y - 2 * 22 - 3 * spacing

        Caption { textKey: "BalanceSheetLabel" }
        AccountBox {
            id: assetsBox
            width: parent.width
            height: Math.max(170, left.boxes * 0.42)
            group: "assets"
            titleKey: "AssetsLabel"
            tooltipKey: "TooltipAssets"
        }
        Caption { textKey: "ProfitLossHeader" }
        AccountBox {
            id: expensesBox
            width: parent.width
            height: left.boxes - assetsBox.height
            group: "expenses"
            titleKey: "ExpensesLabel"
            tooltipKey: "TooltipExpenses"
        }
    }

    // Liabilities, equity and revenue, right.
    Column {
        id: right
        x: table.rightX
        y: table.contentTop + 30
        width: table.columnWidth
        spacing: 8

        readonly property real boxes: table.contentBottom - y - totalLE.height - profitBar.height - 4 * spacing

        AccountBox {
            id: liabilitiesBox
            width: parent.width
            height: right.boxes * 0.4
            group: "liabilities"
            titleKey: "LiabilitiesLabel"
            tooltipKey: "TooltipLiabilities"
        }
        AccountBox {
            id: equityBox
            width: parent.width
            height: right.boxes * 0.3
            group: "equity"
            titleKey: "EquityLabel"
            tooltipKey: "TooltipEquity"
        }
        AccountBox {
            id: revenueBox
            width: parent.width
            height: right.boxes - liabilitiesBox.height - equityBox.height
            group: "revenue"
            titleKey: "RevenueLabel"
            tooltipKey: "TooltipRevenue"
        }
        ProfitArea {
            id: profitBar
            width: parent.width
            height: implicitHeight
            isLoss: board.isLoss
            titleKey: board.profitLossKey
            showsEarlierYears: !playerUI.isWatchingOpponent
        }
        Item {
            id: totalLE
            width: parent.width
            height: Math.max(30, totalLELabel.implicitHeight + 6)

            Label {
                id: totalLELabel
                x: 16
                width: parent.width - totalLEValue.width - 44
                anchors.verticalCenter: parent.verticalCenter
                font.bold: true
                textKey: "TotalLiabEquityLabel"
            }
            Amount {
                id: totalLEValue
                objectName: "totalLEValue"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                size: Label.Control
                font.pixelSize: 20
            }
        }
    }

    // Where a card's value went, between the headers whose totals it changed: a row beside an arrow's end need not be
    // the one that moved. The arrows across the middle pass behind the card.
    FlowArrow {
        id: assetsToLiabilitiesImage
        objectName: "assetsToLiabilitiesImage"
        from: Qt.point(left.x + left.width + 16, left.y + assetsBox.y + 22)
        to: Qt.point(right.x - 8, right.y + liabilitiesBox.y + 22)
        bend: -30
    }
    FlowArrow {
        id: assetsToEquityImage
        objectName: "assetsToEquityImage"
        from: Qt.point(left.x + left.width + 16, left.y + assetsBox.y + 22)
        to: Qt.point(right.x - 8, right.y + equityBox.y + 22)
        bend: -30
    }
    FlowArrow {
        id: assetsToRevenueImage
        objectName: "assetsToRevenueImage"
        from: Qt.point(left.x + left.width + 16, left.y + assetsBox.y + 22)
        to: Qt.point(right.x - 8, right.y + revenueBox.y + 22)
        bend: 30
    }

    // The deck, and the button that draws from it.
    Item {
        id: deck
        x: (table.width - table.cardWidth) / 2
        y: table.contentTop + 16
        width: table.cardWidth
        height: table.contentBottom - y
        visible: !popup.isShowing

        Repeater {
            model: 3

            Picture {
                required property int index
                x: (deck.width - width) / 2 + (2 - index) * 4
                y: 36 + (2 - index) * 5
                width: 220
                height: 320
                asset: "ui/CardBack"
            }
        }
        // Online the turn ends by its own button, beside the draw.
        ActionButton {
            id: drawButton
            // The table gives each click a little punch.
            property real punch: 1
            transform: Scale { origin.x: drawButton.width / 2; origin.y: drawButton.height / 2; xScale: drawButton.punch; yScale: drawButton.punch }
            objectName: "drawCardButton"
            allowDoubleClick: true
            x: playerUI.nextRoundVisible ? parent.width / 2 - width - 8 : (parent.width - width) / 2
            y: 390
            textKey: "DrawLabel"
            interactable: playerUI.drawEnabled
            onPressed: table.playsByKeyboard = visualFocus
            onClicked: playerUI.OnDrawClicked()
            onEnabledChanged: table.handFocusToTurn()
            onVisibleChanged: table.handFocusToTurn()
        }
        ActionButton {
            id: nextRoundButton
            // The table gives each click a little punch.
            property real punch: 1
            transform: Scale { origin.x: nextRoundButton.width / 2; origin.y: nextRoundButton.height / 2; xScale: nextRoundButton.punch; yScale: nextRoundButton.punch }
            objectName: "nextRoundButton"
            // Locked by the turn itself on a click: after a year's end no card hides it in between.
            allowDoubleClick: true
            x: parent.width / 2 + 8
            y: 390
            primary: false
            // Outlined on paper: the table's own colour would leave only its words.
            normalColor: Theme.paper
            background: Box { color: nextRoundButton.tint; radius: height / 2; borderWidth: nextRoundButton.visualFocus ? 3 : 2 }
            visible: playerUI.nextRoundVisible
            textKey: "EndTurnLabel"
            interactable: playerUI.nextRoundEnabled
            onPressed: table.playsByKeyboard = visualFocus
            onClicked: playerUI.OnNextRoundClicked()
            onEnabledChanged: table.handFocusToTurn()
            onVisibleChanged: table.handFocusToTurn()
        }
    }

    // The hint, said by the deck.
    Item {
        id: bubble
        objectName: "noteBubble"
        x: (table.width - width) / 2
        y: table.contentTop + 4
        width: Math.min(table.cardWidth + 60, table.width - 2 * table.columnWidth - 2 * table.margin - 16)
        height: bubbleText.height + 28
        visible: false
        transformOrigin: Item.Bottom

        Bubble { id: hint; textField: bubbleText }
        Box { y: 4; width: parent.width; height: parent.height; radius: 18; color: "#3333211a" }
        Box { anchors.fill: parent; radius: 18; color: Theme.paper; borderWidth: 2 }
        Rectangle {
            x: parent.width / 2 - 9
            y: parent.height - 11
            width: 18; height: 18
            rotation: 45
            color: Theme.paper
            border.color: Theme.ink
            border.width: 2
        }
        Rectangle { x: parent.width / 2 - 16; y: parent.height - 16; width: 32; height: 13; color: Theme.paper }
        Label {
            id: bubbleText
            objectName: "noteBubbleText"
            x: 18; y: 14
            width: parent.width - 36
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.serif
            lineHeight: 1.1
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: playerUI.HideNoteBubble() }
    }

    // The drawn card.
    Item {
        id: popupWindow
        objectName: "popupWindow"
        x: (table.width - table.cardWidth) / 2
        y: table.contentTop + 16
        width: table.cardWidth
        height: table.contentBottom - y
        visible: false

        CardPopup {
            id: popup
            popupWindow: popupWindow
            cardAnimator: animator
            popupDescriptionText: description
            popupTopTransactionText: topLine
            popupBottomTransactionText: bottomLine
            funnySprite: picture
            closePopupButton: closeButton
            yesChoiceButton: yesButton
            noChoiceButton: noButton
            // An opponent's answer, as it is shown to the others: the chosen one lit, the other faded.
            choiceHighlightToken: Theme.crema
            choiceDimToken: "#e6dccb"
            neutralCardBackgroundToken: "#ece4d6"
            choiceCardBackgroundToken: "#f6e6bd"
            randomCardBackgroundToken: "#f3ece0"
            blankCardBackgroundToken: "#f3ece0"
        }
        UICardAnimator {
            id: animator
            card: card
            slideInClip: "CardSlide"
            flipClip: "CardFlip"
            throwClip: "CardThrow"
            popClip: "CardPop"
        }
        Item {
            id: card
            objectName: "popupCard"
            width: parent.width
            height: Math.min(parent.height - 70, 470)
            transform: Scale { origin.x: card.width / 2; xScale: animator.horizontalScale }

            Box { y: 8; width: parent.width; height: parent.height; radius: 20; color: "#4033211a" }
            Box { anchors.fill: parent; radius: 20; borderWidth: 3 }
            Item {
                anchors.fill: parent
                anchors.margins: 15
                visible: popup.faceUp

                Picture {
                    id: picture
                    objectName: "funnySprite"
                    width: parent.width
                    height: width * 2 / 3
                }
                Label {
                    id: description
                    objectName: "popupDescriptionText"
                    y: parent.width * 2 / 3 + 10
                    width: parent.width
                    height: lines.y - y - 10
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.serif
                    font.pixelSize: 18
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 13
                    lineHeight: 1.1
                }
                Column {
                    id: lines
                    y: parent.height - height
                    width: parent.width
                    spacing: 8

                    // A card without lines, or a choice not yet answered, gives its words the room.
                    CardLine { id: topLine; objectName: "popupTopTransactionText"; width: parent.width; visible: text !== "" }
                    CardLine { id: bottomLine; objectName: "popupBottomTransactionText"; width: parent.width; visible: text !== "" }
                }
            }
            Picture {
                anchors.fill: parent
                anchors.margins: 3
                visible: !popup.faceUp
                asset: "ui/CardBack"
            }
        }
        // The card and whichever of its buttons are shown, which a tutorial's step lifts together.
        Item {
            id: cardWithButtons
            width: parent.width
            height: closeButton.visible || noButton.visible || yesButton.visible ? buttons.y + buttons.height
                                                                                 : card.height + 8
        }
        Row {
            id: buttons

            // An opponent's answer stands beside Continue: all three keep within the card's width.
            readonly property bool isCrowded: closeButton.visible && (noButton.visible || yesButton.visible)

            anchors.horizontalCenter: parent.horizontalCenter
            y: card.height + 18
            spacing: isCrowded ? 8 : 16

            ActionButton {
                id: closeButton
                objectName: "closePopupButton"
                width: buttons.isCrowded ? card.width - 2 * noButton.width - 2 * buttons.spacing : 200
                visible: false
                textKey: "ContinueLabel"
                onPressed: table.playsByKeyboard = visualFocus
                onClicked: playerUI.ClosePopup()
                onVisibleChanged: table.handFocusToCard(closeButton)
                onEnabledChanged: table.handFocusToCard(closeButton)
            }
            ActionButton {
                id: noButton
                objectName: "noChoiceButton"
                width: buttons.isCrowded ? 84 : 140
                visible: false
                primary: false
                normalColor: Theme.paper
                background: Box { color: noButton.tint; radius: height / 2; borderWidth: 2 }
                textKey: "SavedGameNo"
                onPressed: table.playsByKeyboard = visualFocus
                onClicked: playerUI.OnChoiceNo()
                onVisibleChanged: table.handFocusToCard(noButton)
                onEnabledChanged: table.handFocusToCard(noButton)
            }
            ActionButton {
                id: yesButton
                objectName: "yesChoiceButton"
                width: buttons.isCrowded ? 84 : 140
                visible: false
                textKey: "SavedGameYes"
                onPressed: table.playsByKeyboard = visualFocus
                onClicked: playerUI.OnChoiceYes()
                onVisibleChanged: table.handFocusToCard(yesButton)
                onEnabledChanged: table.handFocusToCard(yesButton)
            }
        }
    }

    // Money paid out of the assets into the expenses, or back.
    FlowArrow {
        id: expensesToAssetsImage
        objectName: "expensesToAssetsImage"
        from: Qt.point(left.x + left.width - 2, left.y + expensesBox.y + 22)
        to: Qt.point(left.x + left.width - 2, left.y + assetsBox.y + assetsBox.height - 30)
        bend: 34
    }

    // Both sides of the balance equation, on a see-saw.
    Item {
        id: equation
        width: parent.width
        height: 88
        y: parent.height - height

        Row {
            id: leftChips
            anchors.right: equals.left
            anchors.rightMargin: 28
            y: 8
            spacing: 8

            EquationChip { id: assetsChip; objectName: "balanceAssetsText"; group: "assets"; titleKey: "AssetsLabel" }
            EquationChip { id: expensesChip; objectName: "balanceExpensesText"; group: "expenses"; titleKey: "ExpensesLabel" }
        }
        Row {
            id: equals
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 12

            Amount { id: leftSide; objectName: "balanceExpensesAndAssetsText"; size: Label.Heading; font.family: Theme.sans; font.pixelSize: 22 }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Label.Heading; font.family: Theme.sans; font.pixelSize: 22; text: "=" }
            Amount { id: rightSide; objectName: "balanceLiabilitiesRevenueEquityText"; size: Label.Heading; font.family: Theme.sans; font.pixelSize: 22 }
        }
        Row {
            anchors.left: equals.right
            anchors.leftMargin: 28
            y: 8
            spacing: 8

            EquationChip {
                id: liabilitiesEquityChip
                objectName: "balanceLiabilitiesEquityText"
                group: "equity"
                titleKeys: ["LiabilitiesLabel", "EquityLabel", "Category_AccumulatedProfit"]
            }
            EquationChip { id: revenueChip; objectName: "balanceRevenueText"; group: "revenue"; titleKey: "RevenueLabel" }
        }
        Box {
            id: beam
            objectName: "seeSaw"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 58
            width: Math.min(parent.width - 2 * table.margin, 1000)
            height: 9
            radius: 4
            color: "#8a5a3c"
        }
        Shape {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 67
            width: 44; height: 22

            ShapePath {
                fillColor: Theme.ink
                strokeColor: "transparent"
                startX: 22; startY: 0
                PathLine { x: 44; y: 22 }
                PathLine { x: 0; y: 22 }
                PathLine { x: 22; y: 0 }
            }
        }
    }

    // Online: the ranking in the room under the deck's buttons, its title's tab beside them, and the caption that
    // names whose turn it is. A card on the table covers the ranking's room, so the ranking waits until the card is
    // out of sight, not only put away: a card that fades or is thrown off still passes through the room.
    Item {
        x: left.x + left.width + 16
        y: deck.y + deck.childrenRect.y + deck.childrenRect.height + 4
        width: right.x - 16 - x
        height: equation.y + 4 - y
        visible: deck.visible && !(popupWindow.visible && card.visible)

        LeaderboardPanel {
            id: leaderboardPanel
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            availableHeight: parent.height
        }
    }
    // A tutorial that plays an opponent's turn raises the caption above its shade.
    TurnCaption {
        id: turnCaption
        parent: tutorial.tutorialManager.active ? tutorial.aboveShade : table
        anchors.fill: parent
    }
    Binding { target: playerUI; property: "turnCaption"; value: turnCaption.animator }
    Binding { target: playerUI; property: "leaderboard"; value: leaderboardPanel.leaderboard }

    // The panels over the table: the journal, the year-end walk-through and the end of the game, and above them the
    // pause screen.
    HistoryPanel {
        id: historyPanel
        history: playerUI.history
        chart: playerUI.chart
        onCloseRequested: playerUI.HideHistory()
    }
    // The pause screen's shade dims the table evenly: a walk-through's panel and the windows in its shade wait
    // unseen beneath it.
    EvaluationPanel {
        id: evaluationPanel
        isUnderPause: pause.screen.isPaused
        closing: playerUI.closing
        assetsBox: assetsBox
        liabilitiesBox: liabilitiesBox
        equityBox: equityBox
        revenueBox: revenueBox
        expensesBox: expensesBox
        profitBox: profitBar
        totalEquity: totalEquityValue.parent
        totalLiabilitiesEquity: totalLE
        seeSaw: beam
    }
    StudyTutorialPanel {
        id: tutorial
        isUnderPause: pause.screen.isPaused
        playerUI: playerUI
        history: historyPanel
        assetsBox: assetsBox
        liabilitiesBox: liabilitiesBox
        equityBox: equityBox
        revenueBox: revenueBox
        expensesBox: expensesBox
        profitBox: profitBar
        totalEquity: totalEquityColumn
        equation: equation
        drawButton: drawButton
        nextRoundButton: nextRoundButton
        historyButton: historyButton
        cardWindow: cardWithButtons
        playerFace: [barAvatar, barName]
    }
    FirstTimeWindowPanel { id: firstTimeWindow; tutorial: tutorial.tutorialManager }
    // After the window, whose music it keeps: the multiplayer menu's tutorial takes the window's place.
    StudyTutorialBootstrap { firstTimePanel: firstTimeWindow.window; tutorialManager: tutorial.tutorialManager }
    EndScreensPanel { id: endScreensPanel }
    PauseOverlay { id: pause }

    component Caption: Label {
        objectName: textKey
        x: 4
        height: 22
        size: Label.Caption
        font.bold: true
        font.letterSpacing: 1.2
        font.capitalization: Font.AllUppercase
        color: Theme.softInk
    }
}
