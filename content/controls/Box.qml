import QtQuick
import Brimlet.Engine

// A rounded rectangle. It is drawn in the window's pixels, since the software renderer blurs corners that it scales.
Item {
    id: box

    property alias color: shape.color
    property color borderColor: Theme.ink
    property real borderWidth: 0
    property real radius: 12

    Rectangle {
        id: shape
        width: Math.round(box.width / scale)
        height: Math.round(box.height / scale)
        radius: box.radius / scale
        border.color: box.borderColor
        border.width: Math.round(box.borderWidth / scale)
        color: Theme.paper
        scale: 1 / GameWindow.stageScale
        transformOrigin: Item.TopLeft
    }
}
