import QtQuick
import Brimlet.Engine
import Brimlet.Menus

// The flag of the current language, at 3:2 to the width that it is given.
Image {
    objectName: "currentLocaleFlag"
    width: 60
    height: width * 2 / 3
    sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))

    CurrentLocaleFlagUI {}
}
