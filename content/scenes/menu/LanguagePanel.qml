import QtQuick
import "../../controls"

// Every language of the game, each under its own name.
Panel {
    id: panel

    signal back

    width: 460

    PanelHeader { textKey: "LanguageLabel" }
    LanguageGrid { width: panel.innerWidth }
    ActionButton {
        objectName: "closeLanguage"
        anchors.horizontalCenter: parent.horizontalCenter
        allowDoubleClick: true
        textKey: "BackLabel"
        onClicked: panel.back()
    }
}
