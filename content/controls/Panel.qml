import QtQuick

// A sheet of paper that stacks its children and is as tall as they are.
Item {
    default property alias content: column.data
    property alias spacing: column.spacing
    readonly property alias innerWidth: column.width

    implicitHeight: column.height + 2 * column.y

    InputBlocker {}
    Box { y: 7; width: parent.width; height: parent.height; radius: 22; color: "#3333211a" }
    Box { anchors.fill: parent; radius: 22; borderWidth: 3 }
    Column { id: column; x: 32; y: 28; width: parent.width - 2 * x; spacing: 16 }
}
