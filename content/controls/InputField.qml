import QtQuick
import QtQuick.Templates as T

T.TextField {
    id: field

    // A unit, shown at the right edge.
    property alias suffix: unit.text

    implicitWidth: 240
    implicitHeight: Theme.touchTarget
    leftPadding: 14
    rightPadding: suffix ? 90 : 14
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.sans
    font.pixelSize: 18
    color: Theme.ink
    selectionColor: Theme.crema
    selectedTextColor: Theme.ink
    background: Box { borderWidth: 2; borderColor: field.activeFocus ? Theme.action : Theme.softInk }

    Label {
        x: field.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: !field.length && !field.preeditText
        text: field.placeholderText
        color: Theme.softInk
    }
    Label {
        id: unit
        objectName: "UnitSuffix"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80
        horizontalAlignment: Text.AlignRight
    }
}
