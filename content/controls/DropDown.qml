import QtQuick

// One of a few texts. The list is part of the scene rather than a pop-up, so that it scales with the stage.
MultiTargetButton {
    id: dropDown

    property var options: []
    property int currentIndex: 0

    z: checked ? 1 : 0
    implicitWidth: 280
    implicitHeight: Theme.touchTarget
    checkable: true
    allowDoubleClick: true
    hoverScale: 1
    normalColor: Theme.paper
    text: options[currentIndex] ?? ""
    background: Box { color: dropDown.tint; borderWidth: 2; borderColor: dropDown.visualFocus ? Theme.action : Theme.softInk }
    onVisibleChanged: checked = false

    Label { x: 14; anchors.verticalCenter: parent.verticalCenter; text: dropDown.text }
    Icon { x: parent.width - 36; anchors.verticalCenter: parent.verticalCenter; name: "ChevronDown" }
    Box {
        visible: dropDown.checked
        y: parent.height + 4
        width: parent.width
        height: list.height + 12
        borderWidth: 2

        Column {
            id: list
            x: 6; y: 6

            Repeater {
                model: dropDown.options.length

                MultiTargetButton {
                    id: option

                    required property int index

                    objectName: dropDown.objectName + "_" + index
                    width: dropDown.width - 12
                    height: Theme.touchTarget
                    hoverScale: 1
                    normalColor: hovered || visualFocus ? Theme.crema : Theme.paper
                    text: dropDown.options[index]
                    background: Box { color: option.tint; radius: 8 }
                    onClicked: {
                        dropDown.currentIndex = index
                        dropDown.checked = false
                    }

                    Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: option.text }
                }
            }
        }
    }
}
