import QtQuick
import Brimlet.Study
import "../../controls"
import "../../table"

// The online ranking: a small sheet with a line for each player, richest first, and under each line a bar against
// the largest amount. Its title sits on a tab above its top edge. Where the scene gives too little height for a
// list, the lines fill two columns.
Item {
    id: panel
    objectName: "leaderboard"

    /// The most height that the scene can give, the tab left out.
    property real availableHeight: 200
    readonly property alias leaderboard: board

    readonly property int count: rows.visibleChildren.length
    readonly property real lineHeight: 20
    readonly property bool compact: 2 * 10 + count * lineHeight + Math.max(0, count - 1) * 6 > availableHeight
    readonly property real padding: compact ? 4 : 10
    readonly property real cellWidth: compact ? (rows.width - rows.columnSpacing) / 2 : rows.width

    implicitHeight: Math.min(availableHeight, rows.height + 2 * padding)

    LeaderboardUI {
        id: board
        objectName: "leaderboardUI"
        rowsParent: rows
        rowTemplate: Component {
            Item {
                id: line
                objectName: "leaderboardRow" + (row.rank - 1)
                width: panel.cellWidth
                height: panel.lineHeight

                LeaderboardRow {
                    id: row
                    rankText: rank
                    nameText: name
                    netWorthText: amount
                    barFill: bar
                    leaderColorToken: Theme.success
                    lastColorToken: Theme.error
                    normalColorToken: Theme.ink
                }
                Label {
                    id: rank
                    objectName: "leaderboardRank"
                    width: 20
                    size: Label.Caption
                    font.pixelSize: 15
                    font.bold: true
                    color: Theme.softInk
                    wrapMode: Text.NoWrap
                }
                Label {
                    id: name
                    objectName: "leaderboardName"
                    x: rank.width + 2
                    width: line.width - x - amount.width - 8
                    size: Label.Caption
                    font.pixelSize: 15
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                }
                Amount {
                    id: amount
                    objectName: "leaderboardNetWorth"
                    anchors.right: parent.right
                    size: Label.Caption
                    font.pixelSize: 15
                    color: Theme.ink
                }
                Item {
                    x: name.x
                    y: line.height - height
                    width: line.width - x
                    height: 3

                    Box { anchors.fill: parent; radius: 1.5; color: "#e6d6ba" }
                    Box {
                        id: bar
                        objectName: "leaderboardBar"
                        height: parent.height
                        radius: 1.5
                        color: name.color
                        visible: width > 0
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent
        visible: panel.count > 0

        Box { y: 3; width: parent.width; height: parent.height; radius: 12; color: "#2633211a" }
        Box {
            id: tab
            x: 12
            y: -height + 6
            width: title.implicitWidth + 20
            height: title.implicitHeight + 10
            radius: 7
            color: Theme.paper
            borderColor: Theme.line
            borderWidth: 2
        }
        Box { anchors.fill: parent; radius: 12; color: Theme.paper; borderColor: Theme.line; borderWidth: 2 }
        // The tab's foot, over the sheet's border, so that tab and sheet read as one piece.
        Rectangle { x: tab.x + 2; y: 0; width: tab.width - 4; height: 2; color: Theme.paper }
        Label {
            id: title
            x: tab.x + 10
            y: tab.y + 4
            size: Label.Caption
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 1
            font.capitalization: Font.AllUppercase
            color: Theme.softInk
            wrapMode: Text.NoWrap
            textKey: "LeaderboardLabel"
        }
    }
    Grid {
        id: rows
        x: 14
        y: panel.padding
        width: panel.width - 2 * x
        flow: Grid.TopToBottom
        rows: panel.compact ? Math.ceil(panel.count / 2) : Math.max(1, panel.count)
        columnSpacing: 24
        rowSpacing: panel.compact ? 2 : 6
    }
}
