import QtQuick
import QtQuick.Shapes

// A rounded rectangle, drawn as one path. The software renderer draws a rounded Rectangle from pieces (corners, the
// strips between them, the middle) that meet at fractions of a pixel once anything above it is scaled, and part
// there along a hairline; a path is filled whole, and sharp, at any scale.
Item {
    id: box

    property color color: Theme.paper
    property color borderColor: Theme.ink
    property real borderWidth: 0
    property real radius: 12

    Shape {
        id: shape

        // A border lies inside the box, as a Rectangle's does: the stroke runs half its width in from the edge.
        readonly property real inset: box.borderWidth / 2
        readonly property real far: box.width - inset
        readonly property real low: box.height - inset
        readonly property real corner: Math.max(0, Math.min(box.radius, box.width / 2, box.height / 2) - inset)

        anchors.fill: parent
        antialiasing: true

        ShapePath {
            fillColor: box.color
            strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
            strokeWidth: box.borderWidth > 0 ? box.borderWidth : -1
            startX: shape.inset + shape.corner
            startY: shape.inset

            PathLine { x: shape.far - shape.corner; y: shape.inset }
            PathArc { x: shape.far; y: shape.inset + shape.corner; radiusX: shape.corner; radiusY: shape.corner }
            PathLine { x: shape.far; y: shape.low - shape.corner }
            PathArc { x: shape.far - shape.corner; y: shape.low; radiusX: shape.corner; radiusY: shape.corner }
            PathLine { x: shape.inset + shape.corner; y: shape.low }
            PathArc { x: shape.inset; y: shape.low - shape.corner; radiusX: shape.corner; radiusY: shape.corner }
            PathLine { x: shape.inset; y: shape.inset + shape.corner }
            PathArc { x: shape.inset + shape.corner; y: shape.inset; radiusX: shape.corner; radiusY: shape.corner }
        }
    }
}
