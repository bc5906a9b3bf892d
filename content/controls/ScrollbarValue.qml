import QtQuick
import QtQuick.Templates as T

// A slider from 0 to 1 with its value as a percentage.
T.Slider {
    id: slider

    implicitWidth: 280
    implicitHeight: Theme.touchTarget
    rightPadding: 66

    background: Box {
        y: (slider.height - height) / 2
        width: slider.availableWidth; height: 10; radius: 5
        color: Theme.line

        Box { width: slider.handle.x + slider.handle.width / 2; height: 10; radius: 5; color: Theme.action }
    }
    handle: Box {
        x: slider.visualPosition * (slider.availableWidth - width)
        y: (slider.height - height) / 2
        width: 28; height: 28; radius: 14
        borderWidth: 3
        borderColor: slider.visualFocus ? Theme.action : Theme.ink
    }

    Label {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        text: Math.round(slider.value * 100) + " %"
    }
}
