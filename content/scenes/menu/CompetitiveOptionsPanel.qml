import QtQuick
import Brimlet.Menus
import "../../controls"

// How many rounds a quiz alone has and how long each may take, set before it starts.
Panel {
    id: panel

    readonly property alias options: options
    signal start
    signal closed

    width: 460

    // The panel itself, not the column of its controls, is what this component shows and hides.
    resources: CompetitiveModeOptionsSP {
        id: options
        competitiveRoundsInput: rounds
        competitiveTimeoutInput: seconds
    }

    PanelHeader { textKey: "CompetitiveOptionsHeader" }
    OptionRow {
        textKey: "CompetitiveRoundsLabel"

        InputField {
            id: rounds
            objectName: "competitiveRoundsInput"
            width: 110
            inputMethodHints: Qt.ImhDigitsOnly
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: seconds
            onEditingFinished: options.OnRoundsEndEdit(text)
        }
    }
    OptionRow {
        textKey: "RoundSecondsLabel"

        InputField {
            id: seconds
            objectName: "competitiveTimeoutInput"
            // As wide as a long time needs, which may wrap its caption.
            width: Math.min(panel.innerWidth - 150, Math.max(150, contentWidth + leftPadding + rightPadding + 2))
            suffix: "sec"
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: back
            onEditingFinished: options.OnTimeoutEndEdit(text)
        }
    }
    Label { width: panel.innerWidth; size: Label.Caption; color: Theme.softInk; textKey: "CompetitiveOptionsHint" }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 8
        spacing: 16

        ActionButton {
            id: back
            objectName: "CloseCompetitiveOptions"
            primary: false
            allowDoubleClick: true
            textKey: "BackLabel"
            KeyNavigation.tab: startButton
            onClicked: panel.closed()
        }
        ActionButton {
            id: startButton
            objectName: "ConfirmStartCompetitiveSingleplayer"
            textKey: "StartGameLabel"
            KeyNavigation.tab: rounds
            onClicked: panel.start()
        }
    }
}
