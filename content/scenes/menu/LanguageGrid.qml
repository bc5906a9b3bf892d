import QtQuick
import Brimlet.Engine
import Brimlet.Menus
import "../../controls"

// One wide button for each language, with its flag and its own name for itself. It takes the width that it is given,
// and its height follows.
Column {
    id: languages

    spacing: 10

    LanguagePickerUI {
        gridRoot: languages
        normalColorToken: Theme.table
        selectedColorToken: Theme.crema
        buttonTemplate: Component {
            MultiTargetButton {
                id: language

                property url source
                property bool selected

                width: languages.width
                height: 60
                allowDoubleClick: true
                hoverScale: 1.02
                background: Box {
                    color: language.tint
                    borderWidth: language.selected || language.visualFocus ? 3 : 2
                    borderColor: language.visualFocus ? Theme.action : language.selected ? Theme.ink : Theme.line
                }

                Image {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 60; height: 40
                    source: language.source
                    sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale), Math.ceil(height * GameWindow.stageScale))
                }
                Label {
                    x: 92
                    width: parent.width - x - 56
                    anchors.verticalCenter: parent.verticalCenter
                    size: Label.Control
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    text: language.text
                }
                Box {
                    visible: language.selected
                    x: parent.width - width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28; height: 28; radius: 14
                    color: Theme.ink

                    Icon { anchors.centerIn: parent; width: 18; height: 18; name: "Check"; color: Theme.paper }
                }
            }
        }
    }
}
