import QtQuick

// A rounded rectangle. It is drawn in the window's pixels: the software renderer blurs corners that it scales, and
// draws a rounded Rectangle from pieces (corners, the strips between them, the middle) that part along a hairline
// where a scale leaves their edges between pixels.
Item {
    id: box

    property alias color: shape.color
    property color borderColor: Theme.ink
    property real borderWidth: 0
    property real radius: 12

    // The whole scale at which the box is drawn: the stage's, and any that the box or an item above it has, such as
    // a hovered button's or a walk-through panel's punch.
    readonly property real drawnScale: {
        let scale = 1
        for (let item = box; item; item = item.parent)
            scale *= item.scale
        return scale
    }

    Rectangle {
        id: shape
        visible: box.drawnScale > 0
        width: Math.round(box.width * box.drawnScale)
        height: Math.round(box.height * box.drawnScale)
        radius: box.radius * box.drawnScale
        border.color: box.borderColor
        border.width: Math.round(box.borderWidth * box.drawnScale)
        color: Theme.paper
        scale: 1 / Math.max(box.drawnScale, 1e-6)
        transformOrigin: Item.TopLeft
    }
}
