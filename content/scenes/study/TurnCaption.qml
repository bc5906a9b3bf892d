import QtQuick
import Brimlet.Study
import "../../controls"

// Whose turn it is, in large letters over the middle of the table. The animator pops it in and shrinks it away; the
// clicks go through to the table.
Item {
    id: overlay
    objectName: "turnOverlayPanel"

    readonly property alias animator: animator

    visible: false

    TurnOverlayUIAnimator {
        id: animator
        objectName: "turnOverlayAnimator"
        overlayText: caption
        textRect: pill
    }

    Item {
        id: pill
        anchors.centerIn: parent
        width: Math.min(overlay.width - 48, caption.implicitWidth + 80)
        height: caption.height + 32
        scale: 0

        Box { y: 8; width: parent.width; height: parent.height; radius: height / 2; color: "#4033211a"; opacity: caption.opacity }
        Box {
            anchors.fill: parent
            radius: height / 2
            color: Theme.ink
            borderColor: Theme.crema
            borderWidth: 3
            opacity: caption.opacity
        }
        Label {
            id: caption
            objectName: "turnOverlayText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, pill.width - 80)
            horizontalAlignment: Text.AlignHCenter
            size: Label.Title
            font.pixelSize: 44
            color: Theme.crema
            opacity: 0
        }
    }
}
