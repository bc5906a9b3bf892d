import QtQuick
import Brimlet.Engine

// A picture of content/pictures, rendered at the size at which it is seen.
Image {
    property string asset

    source: asset && width > 0 ? Qt.resolvedUrl("../pictures/" + asset + ".svg") : ""
    sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
}
