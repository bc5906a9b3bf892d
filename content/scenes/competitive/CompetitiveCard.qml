import QtQuick
import Brimlet.Foundation
import Brimlet.Study
import Brimlet.Competitive
import "../../controls"
import "../../table"

// The card of a quiz round: the picture of the event, its text, and its two lines, each on a half that takes the colour
// of the group picked or revealed for it, with a big sign. The card view fills it; here is only where things go.
Item {
    id: root
    objectName: "competitiveCardWindow"

    property CompetitiveUIBasic ui
    readonly property alias cardUI: cardUI
    readonly property alias animator: animator
    readonly property alias description: description
    readonly property alias topHalf: topHalf
    readonly property alias bottomHalf: bottomHalf
    readonly property alias picture: picture

    visible: false

    CompetitiveCardUI {
        id: cardUI
        ui: root.ui
        blankCardBackgroundToken: Theme.paper
        hiddenCardBackgroundToken: "#e6dccb"
    }
    UICardAnimator {
        id: animator
        card: card
        slideInClip: "CardSlide"
        flipClip: "CardFlip"
        popClip: "CardPop"
    }

    readonly property var titleKeys: ({ assets: "AssetsLabel", liabilities: "LiabilitiesLabel", equity: "EquityLabel",
                                        revenue: "RevenueLabel", expenses: "ExpensesLabel" })

    /// The group whose light colour `fill` is, or "".
    function groupOf(fill) {
        for (const group in GroupColors.fill) {
            if (Qt.colorEqual(GroupColors.fill[group], fill))
                return group
        }
        return ""
    }
    /// The darker colour of that group, so that text on a coloured half keeps its contrast.
    function inkOn(fill) {
        const group = groupOf(fill)
        return group ? GroupColors.ink[group] : Theme.ink
    }

    Item {
        id: card
        objectName: "competitiveCard"
        width: parent.width
        height: parent.height
        transform: Scale { origin.x: card.width / 2; xScale: animator.horizontalScale }

        Box { y: 8; width: parent.width; height: parent.height; radius: 22; color: "#4033211a" }
        Box { anchors.fill: parent; radius: 22; borderWidth: 3 }

        Item {
            id: face
            anchors.fill: parent
            anchors.margins: 16

            Picture {
                id: picture
                objectName: "competitivePicture"
                anchors.horizontalCenter: parent.horizontalCenter
                height: Math.min(150, (face.height - lines.height) * 0.45)
                width: height * 3 / 2
                visible: false
            }
            Label {
                id: description
                objectName: "competitiveDescriptionText"
                y: picture.visible ? picture.height + 8 : 4
                width: parent.width
                height: lines.y - y - 10
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.serif
                font.pixelSize: picture.visible ? 20 : 24
                fontSizeMode: Text.Fit
                minimumPixelSize: 14
                lineHeight: 1.1
            }
            // Before the text turns up, the card shows only the café's mark.
            Picture {
                anchors.centerIn: description
                width: 120
                height: 120
                asset: "ui/CoffeeBean"
                opacity: 0.35
                visible: description.text === ""
            }
            Column {
                id: lines
                y: parent.height - height
                width: parent.width
                spacing: 10

                CardLine {
                    id: topHalf
                    objectName: "competitiveTopTransaction"
                    width: parent.width
                    height: 64
                    textSize: text === "?" ? 30 : 20
                    signSize: 40
                    fill: Theme.paper
                    ink: root.inkOn(color)
                    borderColor: Theme.line
                    borderWidth: 2
                    textAlignment: text !== "?" ? Text.AlignLeft
                                   : root.groupOf(color) ? Text.AlignRight : Text.AlignHCenter

                    PickedGroup { line: parent }
                }
                CardLine {
                    id: bottomHalf
                    objectName: "competitiveBottomTransaction"
                    width: parent.width
                    height: 64
                    textSize: text === "?" ? 30 : 20
                    signSize: 40
                    fill: Theme.paper
                    ink: root.inkOn(color)
                    borderColor: Theme.line
                    borderWidth: 2
                    textAlignment: text !== "?" ? Text.AlignLeft
                                   : root.groupOf(color) ? Text.AlignRight : Text.AlignHCenter

                    PickedGroup { line: parent }
                }
            }
        }
    }

    // While a line is still a question, a pick on its half is named as well as coloured.
    component PickedGroup: Label {
        property CardLine line
        readonly property string group: root.groupOf(line.color)

        objectName: line.objectName + "Group"
        x: line.signSize + 20
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - 44
        size: Label.Heading
        font.pixelSize: 22
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        wrapMode: Text.NoWrap
        color: line.ink
        visible: line.text === "?" && group !== ""
        text: group ? Localization.ui.Get(root.titleKeys[group]) : ""
    }
}
