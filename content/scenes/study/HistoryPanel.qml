import QtQuick
import Brimlet.Foundation
import Brimlet.Study
import "../../controls"

// The journal of every played card, one tab per year, with the equity chart above it. It covers the table while open.
Item {
    id: root

    required property StatementHistoryModel history
    required property EquityLineChart chart
    /// Called by the close button; the table view hides the panel.
    signal closeRequested()

    readonly property alias closeButton: closeButton
    readonly property alias journal: journal
    readonly property alias equityChart: equityChart

    anchors.fill: parent
    visible: history.open

    component HeaderCell: Item {
        id: cell

        property string textKey
        property string tooltipKey
        property int alignment: Text.AlignLeft

        objectName: tooltipKey
        height: Theme.touchTarget

        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: cell.alignment === Text.AlignRight ? parent.right : undefined
            spacing: 6

            Label {
                id: caption
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, cell.width - 28)
                size: Label.Caption
                font.bold: true
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 0.6
                color: Theme.softInk
                textKey: cell.textKey
            }
            Box {
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20; radius: 10
                color: hover.containsMouse ? Theme.crema : Theme.table
                borderColor: Theme.softInk
                borderWidth: 1.5

                UIHoverScale { hoverScale: 1.2; hovered: hover.containsMouse || hover.pressed }

                Label { anchors.centerIn: parent; size: Label.Caption; font.bold: true; color: Theme.ink; text: "?" }
            }
        }
        // A press shows the tip too, for a finger, which does not hover.
        MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor }
        TooltipTrigger { tooltipKey: cell.tooltipKey; hovered: hover.containsMouse || hover.pressed }
    }

    component LineChip: Box {
        id: chip

        required property var line

        width: parent ? parent.width : 0
        height: Math.max(36, account.implicitHeight + 12)
        radius: 8
        color: line.background

        Label {
            id: account
            anchors { left: parent.left; leftMargin: 12; right: amount.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            // A long name wraps, at the size of every other, and stays centred against its amount.
            color: chip.line.textColor
            text: chip.line.account
        }
        Label {
            id: amount
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            wrapMode: Text.NoWrap
            font.bold: true
            color: chip.line.textColor
            text: chip.line.amount
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.shade }
    InputBlocker {}

    Item {
        id: sheet
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        // Clear of the report button in the corner; a taller screen gives the journal more rows.
        width: Math.min(1120, parent.width - 160)
        height: parent.height - 48

        Box { y: 7; width: parent.width; height: parent.height; radius: 22; color: "#3333211a" }
        Box { anchors.fill: parent; radius: 22; borderWidth: 3 }

        Item {
            id: content
            anchors { fill: parent; margins: 28; topMargin: 20 }

            readonly property real turnWidth: 86
            readonly property real lineWidth: 310
            readonly property real gap: 16
            readonly property real scrollbarRoom: 18
            readonly property real storyWidth: width - turnWidth - 2 * lineWidth - 3 * gap - scrollbarRoom

            Label {
                id: heading
                anchors { left: parent.left; verticalCenter: tabs.verticalCenter }
                size: Label.Title
                textKey: "HistoryLabel"
            }
            Row {
                id: tabs
                anchors { left: heading.right; leftMargin: 28; right: closeButton.left; rightMargin: 16; top: parent.top }
                spacing: 8

                Repeater {
                    model: root.history.years

                    MultiTargetButton {
                        id: tab

                        required property int modelData
                        required property int index
                        readonly property bool isSelected: root.history.selectedYear === modelData

                        objectName: "SelectYear_" + modelData
                        allowDoubleClick: true
                        width: Math.max(100, tabText.implicitWidth + 32)
                        height: Theme.touchTarget
                        normalColor: isSelected ? Theme.ink : Theme.table
                        // The tab on show does not grow under the pointer.
                        hoverScale: isSelected ? 1 : 1.05
                        background: Box { color: tab.tint; radius: height / 2; borderWidth: tab.visualFocus ? 3 : 0; borderColor: Theme.action }
                        onClicked: root.history.SelectYear(modelData)

                        Label {
                            id: tabText
                            anchors.centerIn: parent
                            size: Label.Control
                            font.underline: tab.isSelected
                            color: tab.isSelected ? Theme.paper : Theme.ink
                            text: root.history.yearLabels[tab.index] ?? ""
                        }
                    }
                }
            }
            ActionButton {
                id: closeButton
                objectName: "HideHistory"
                anchors { right: parent.right; top: parent.top }
                primary: false
                textKey: "CloseLabel"
                onClicked: root.closeRequested()
            }

            EquityChart {
                id: equityChart
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; topMargin: 14 }
                height: 190
                model: root.chart
            }

            Item {
                id: journal
                anchors { left: parent.left; right: parent.right; top: equityChart.bottom; topMargin: 12; bottom: parent.bottom }

                Row {
                    id: header
                    width: parent.width
                    spacing: content.gap

                    HeaderCell { width: content.turnWidth; textKey: "RoundColumnLabel"; tooltipKey: "TooltipTurn" }
                    HeaderCell { width: content.storyWidth; textKey: "StoryColumnLabel"; tooltipKey: "TooltipStoryColumn" }
                    HeaderCell { width: content.lineWidth; textKey: "MoneyToColumnLabel"; tooltipKey: "TooltipDebitColumn" }
                    HeaderCell { width: content.lineWidth; textKey: "MoneyFromColumnLabel"; tooltipKey: "TooltipCreditColumn" }
                }
                Rectangle { anchors.top: header.bottom; width: parent.width; height: 2; color: Theme.line }

                ListView {
                    id: rows
                    objectName: "historyContainer"
                    anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 2; bottom: parent.bottom }
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.history
                    rightMargin: 0

                    delegate: Item {
                        id: row

                        required property int index
                        required property int round
                        required property string story
                        required property var debits
                        required property var credits

                        width: ListView.view.width - content.scrollbarRoom
                        height: Math.max(storyText.implicitHeight, debitColumn.height, creditColumn.height) + 20

                        Rectangle { anchors.fill: parent; color: row.index % 2 ? "#f6eddc" : "transparent" }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }

                        Row {
                            x: 0; y: 10
                            spacing: content.gap

                            Label {
                                width: content.turnWidth
                                leftPadding: 8
                                size: Label.Control
                                text: row.round + "."
                            }
                            Label {
                                id: storyText
                                width: content.storyWidth
                                lineHeight: 1.15
                                text: row.story
                            }
                            Column {
                                id: debitColumn
                                width: content.lineWidth
                                spacing: 6
                                Repeater { model: row.debits; LineChip { required property var modelData; line: modelData } }
                            }
                            Column {
                                id: creditColumn
                                width: content.lineWidth
                                spacing: 6
                                Repeater { model: row.credits; LineChip { required property var modelData; line: modelData } }
                            }
                        }
                    }

                    Label {
                        anchors.centerIn: parent
                        visible: rows.count === 0
                        color: Theme.softInk
                        text: "—"
                    }
                }
                // A thumb that shows where the list stands, and can be dragged.
                Box {
                    id: track
                    anchors { right: parent.right; top: rows.top; bottom: rows.bottom }
                    width: 8; radius: 4
                    color: Theme.line
                    visible: rows.contentHeight > rows.height

                    Box {
                        id: thumb
                        width: parent.width; radius: 4
                        color: thumbArea.pressed ? Theme.ink : Theme.softInk
                        height: Math.max(40, track.height * rows.height / Math.max(1, rows.contentHeight))
                        y: (track.height - height) * (rows.contentY - rows.originY) / Math.max(1, rows.contentHeight - rows.height)
                    }
                    // Wider than the track, so that a finger finds it. A press on the track brings the thumb's middle
                    // there; a drag takes the thumb along from where it was held.
                    MouseArea {
                        id: thumbArea

                        property real grip: 0

                        objectName: "historyScrollbar"
                        anchors { fill: parent; leftMargin: -12; rightMargin: -4 }
                        cursorShape: Qt.PointingHandCursor
                        preventStealing: true

                        function scrollTo(thumbY: real) {
                            const range = track.height - thumb.height
                            const share = range > 0 ? Math.max(0, Math.min(1, thumbY / range)) : 0
                            rows.contentY = rows.originY + share * (rows.contentHeight - rows.height)
                        }

                        onPressed: mouse => {
                            const onThumb = mouse.y >= thumb.y && mouse.y <= thumb.y + thumb.height
                            grip = onThumb ? mouse.y - thumb.y : thumb.height / 2
                            scrollTo(mouse.y - grip)
                        }
                        onPositionChanged: mouse => { if (pressed) scrollTo(mouse.y - grip) }
                    }
                }
            }
        }
    }
}
