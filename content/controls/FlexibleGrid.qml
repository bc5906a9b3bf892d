import QtQuick

// A grid whose square cells share its width; children take `cellSize` as their side.
Grid {
    readonly property real cellSize: Math.max(1, (width - leftPadding - rightPadding - spacing * Math.max(0, columns - 1))
                                                 / Math.max(1, columns))

    columns: 4
    spacing: 10
}
