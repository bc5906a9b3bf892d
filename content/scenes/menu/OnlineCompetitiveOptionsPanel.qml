import QtQuick
import Brimlet.Menus
import "../../controls"

// How an online quiz is played, set by the player who creates its lobby.
Panel {
    id: panel

    readonly property alias options: options
    signal closed

    width: 460

    // The panel itself, not the column of its controls, is what this component shows and hides.
    resources: CompetitiveModeOptions {
        id: options
        competitiveRoundsInput: rounds
        competitiveTimeoutInput: seconds
        maxPlayersInput: players
    }

    PanelHeader { textKey: "OnlineCompetitiveOptionsHeader" }
    OptionRow {
        textKey: "CompetitiveRoundsLabel"

        InputField {
            id: rounds
            objectName: "onlineCompetitiveRoundsInput"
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
            objectName: "onlineCompetitiveTimeoutInput"
            // As wide as a long time needs, which may wrap its caption.
            width: Math.min(panel.innerWidth - 150, Math.max(150, contentWidth + leftPadding + rightPadding + 2))
            suffix: "sec"
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: players
            onEditingFinished: options.OnTimeoutEndEdit(text)
        }
    }
    OptionRow {
        textKey: "MaxPlayersLabel"

        InputField {
            id: players
            objectName: "onlineCompetitiveMaxPlayersInput"
            width: 110
            inputMethodHints: Qt.ImhDigitsOnly
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: back
            onEditingFinished: options.OnMaxPlayersEndEdit(text)
        }
    }
    Label { width: panel.innerWidth; size: Label.Caption; color: Theme.softInk; textKey: "OnlineCompetitiveOptionsHint" }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 8
        spacing: 16

        ActionButton {
            id: back
            objectName: "HideCompetitiveModeOptions"
            primary: false
            allowDoubleClick: true
            textKey: "BackLabel"
            KeyNavigation.tab: startButton
            onClicked: {
                options.CloseSettings();
                panel.closed();
            }
        }
        ActionButton {
            id: startButton
            objectName: "ConfirmAndStartCompetitive"
            allowDoubleClick: true
            textKey: "CreateLobbyLabel"
            KeyNavigation.tab: rounds
            onClicked: options.ConfirmAndStart()
        }
    }
}
