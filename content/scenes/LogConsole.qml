import QtQuick
import Brimlet.Foundation
import "../controls"

Item {
    z: 33000

    DebugConsole { id: log }
    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 25
        width: 0.92 * parent.width
        height: 0.55 * parent.height
        active: log.showConsole

        sourceComponent: Box {
            objectName: "DebugConsole"
            color: Qt.rgba(0.08, 0.08, 0.12, 0.95)

            InputBlocker {}
            Label { x: 16; y: 20; text: "📟 DEVELOPER DEBUG CONSOLE"; size: Label.Control; color: "white" }
            Row {
                anchors { right: parent.right; top: parent.top; margins: 10 }
                spacing: 16

                UISwitcher { text: "Info"; textColor: "white"; checked: log.showInfo; onToggled: log.showInfo = checked }
                UISwitcher { text: "Warnings"; textColor: "white"; checked: log.showWarnings; onToggled: log.showWarnings = checked }
                UISwitcher { text: "Errors"; textColor: "white"; checked: log.showErrors; onToggled: log.showErrors = checked }
                ActionButton { objectName: "Clear"; text: "Clear"; width: 96; height: 44; allowDoubleClick: true; onClicked: log.Clear() }
                ActionButton { objectName: "Hide"; text: "Hide"; width: 96; height: 44; onClicked: log.showConsole = false }
            }
            Label { x: 16; anchors.verticalCenter: filter.verticalCenter; text: "Filter:"; color: "white" }
            InputField {
                id: filter
                objectName: "searchFilter"
                x: 76; y: 62
                width: parent.width - x - 10
                text: log.searchFilter
                onTextEdited: log.searchFilter = text
            }
            ListView {
                objectName: "consoleLines"
                anchors { fill: parent; margins: 16; topMargin: 116 }
                clip: true
                model: log.lines
                delegate: Label {
                    required property string line
                    required property color lineColor
                    width: ListView.view.width
                    font.pixelSize: 13
                    text: line
                    color: lineColor
                }
            }
        }
    }
}
