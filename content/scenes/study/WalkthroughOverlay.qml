import QtQuick
import QtQuick.Shapes
import Brimlet.Study
import "../../controls"

// What every guided walk-through shows: a shade with a window round each highlighted part, a ring round it, and the
// panel that moves between steps, types the step's words and offers the control that moves on.
Item {
    id: overlay

    required property Walkthrough walkthrough
    property string continueKey: "NextLabel"
    property string finishKey: "ContinueLabel"

    // For the walk-through's own fields.
    readonly property alias panel: panel
    readonly property alias textItem: typed
    readonly property alias pointer: pointer
    readonly property alias aboveShade: aboveShade

    anchors.fill: parent
    visible: walkthrough.active

    // The shade keeps the pointer from the table, but lets it through to the parts that a step waits for.
    InputBlocker { containmentMask: overlay.walkthrough.inputMask }

    Shape {
        anchors.fill: parent

        ShapePath {
            fillRule: ShapePath.OddEvenFill
            fillColor: "#8033211a"
            strokeColor: "transparent"
            PathSvg { path: overlay.walkthrough.highlightRects, overlay.walkthrough.ShadePath(overlay.width, overlay.height, 8, 18) }
        }
    }
    Repeater {
        model: overlay.walkthrough.highlightRects

        // It hugs the part, inside the window cut for it, so that it leaves a caption beside the part in sight; a part
        // at the edge of the stage keeps its ring inside it.
        Box {
            required property rect modelData
            objectName: "walkthroughRing"
            x: Math.max(0, modelData.x - 4)
            y: Math.max(0, modelData.y - 4)
            width: Math.min(overlay.width, modelData.x + modelData.width + 4) - x
            height: Math.min(overlay.height, modelData.y + modelData.height + 4) - y
            radius: 16
            color: "transparent"
            borderColor: Theme.crema
            borderWidth: 4
        }
    }

    // What a step raises above the shade but keeps under its panel, such as the caption of an opponent's turn.
    Item { id: aboveShade; anchors.fill: parent }

    // The steps place the panel on a table laid out 1280 units wide, which stands in the middle of a wider stage and
    // grows downwards on a taller one, as the table does.
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 1280
        height: parent.height

        Item {
            id: panel
            objectName: "walkthroughPanel"

            property real wantedHeight: 0

            width: 340
            height: Math.max(wantedHeight, body.implicitHeight + 2 * body.y)
            transformOrigin: Item.Center

            Box { y: 6; width: parent.width; height: parent.height; radius: 20; color: "#4033211a" }
            Box { anchors.fill: parent; radius: 20; borderWidth: 3; borderColor: Theme.ink }

            Column {
                id: body
                x: 24; y: 22
                width: panel.width - 2 * x
                spacing: 18

                Item {
                    width: parent.width
                    height: measure.implicitHeight

                    // The whole of the words, unseen, so that the panel has its final size while they are typed.
                    Label { id: measure; width: parent.width; lineHeight: 1.2; visible: false; text: overlay.walkthrough.words }
                    Label { id: typed; objectName: "walkthroughText"; width: parent.width; lineHeight: 1.2 }
                }
                Item {
                    width: parent.width
                    height: nextButton.height

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        size: Label.Caption
                        color: Theme.softInk
                        visible: overlay.walkthrough.stepCount > 1
                        text: (overlay.walkthrough.currentStep + 1) + " / " + overlay.walkthrough.stepCount
                    }
                    // It points at the button while the step waits, and fades while the step cannot be left. A step
                    // that waits for the table instead has neither.
                    Shape {
                        id: pointer
                        visible: !overlay.walkthrough.waitsForInteraction
                        anchors { right: nextButton.left; rightMargin: 10; verticalCenter: nextButton.verticalCenter }
                        width: 16; height: 20
                        opacity: nextButton.enabled ? 1 : 0.3

                        ShapePath {
                            fillColor: Theme.action
                            strokeColor: "transparent"
                            startX: 0; startY: 0
                            PathLine { x: 16; y: 10 }
                            PathLine { x: 0; y: 20 }
                            PathLine { x: 0; y: 0 }
                        }
                    }
                    ActionButton {
                        id: nextButton
                        objectName: "NotifyCurrentStep"
                        anchors.right: parent.right
                        visible: !overlay.walkthrough.waitsForInteraction
                        allowDoubleClick: true
                        interactable: overlay.walkthrough.canAdvance
                        textKey: overlay.walkthrough.currentStep + 1 >= overlay.walkthrough.stepCount
                                 ? overlay.finishKey : overlay.continueKey
                        onClicked: overlay.walkthrough.NotifyCurrentStep()
                    }
                }
            }
        }
    }
}
