import QtQuick
import QtQuick.Shapes

// A curved arrow between two points of its parent; `reversed` turns it round. The board shows it while it pulses.
Item {
    id: arrow

    property point from
    property point to
    property real bend: 40
    property bool reversed
    property color color: "#b4461e"

    readonly property point head: reversed ? from : to
    readonly property point tail: reversed ? to : from
    readonly property real length: Math.max(1, Math.hypot(to.x - from.x, to.y - from.y))
    // The control point stands off the middle of the chord, to its right as seen from `from`.
    readonly property point control: Qt.point((from.x + to.x) / 2 - (to.y - from.y) / length * bend,
                                              (from.y + to.y) / 2 + (to.x - from.x) / length * bend)
    readonly property real headAngle: Math.atan2(head.y - control.y, head.x - control.x)

    x: Math.min(from.x, to.x, control.x) - 20
    y: Math.min(from.y, to.y, control.y) - 20
    width: Math.max(from.x, to.x, control.x) + 20 - x
    height: Math.max(from.y, to.y, control.y) + 20 - y
    visible: false

    Shape {
        x: -arrow.x
        y: -arrow.y

        ShapePath {
            strokeColor: arrow.color
            strokeWidth: 5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: arrow.tail.x; startY: arrow.tail.y
            PathQuad { x: arrow.head.x; y: arrow.head.y; controlX: arrow.control.x; controlY: arrow.control.y }
        }
        ShapePath {
            strokeColor: arrow.color
            strokeWidth: 5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: arrow.head.x - 18 * Math.cos(arrow.headAngle - 0.5)
            startY: arrow.head.y - 18 * Math.sin(arrow.headAngle - 0.5)
            PathLine { x: arrow.head.x; y: arrow.head.y }
            PathLine {
                x: arrow.head.x - 18 * Math.cos(arrow.headAngle + 0.5)
                y: arrow.head.y - 18 * Math.sin(arrow.headAngle + 0.5)
            }
        }
    }
}
