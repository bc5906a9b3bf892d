import QtQuick
import Brimlet.Foundation
import Brimlet.Menus
import "../../controls"

// How an online Study game is played, set by the player who creates its lobby.
Panel {
    id: panel

    readonly property alias options: options
    signal closed

    width: 460

    // The panel itself, not the column of its controls, is what this component shows and hides.
    resources: MultiplayerStudyModeOptions {
        id: options
        cardsPerYearInput: cards
        roundsCountInput: years
        maxPlayersInput: players
        turnTimeoutInput: timeout
        showInitialBubblesToggle: bubbles
        enableStoryCardsToggle: stories
        uniqueCardsToggle: unique
    }

    PanelHeader { textKey: "StudyOptionsHeader" }
    OptionRow {
        textKey: "CardCountLabel"

        InputField {
            id: cards
            objectName: "cardsPerYearInput"
            width: 110
            inputMethodHints: Qt.ImhDigitsOnly
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: years
            onEditingFinished: options.OnCardsEndEdit(text)
        }
    }
    OptionRow {
        textKey: "RoundCountLabel"

        InputField {
            id: years
            objectName: "roundsCountInput"
            width: 110
            inputMethodHints: Qt.ImhDigitsOnly
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: players
            onEditingFinished: options.OnRoundsEndEdit(text)
        }
    }
    OptionRow {
        textKey: "MaxPlayersLabel"

        InputField {
            id: players
            objectName: "maxPlayersInput"
            width: 110
            inputMethodHints: Qt.ImhDigitsOnly
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: timeout
            onEditingFinished: options.OnMaxPlayersEndEdit(text)
        }
    }
    OptionRow {
        textKey: "TurnTimeoutLabel"

        InputField {
            id: timeout
            objectName: "turnTimeoutInput"
            // As wide as a long time needs, which may wrap its caption.
            width: Math.min(panel.innerWidth - 150, Math.max(150, contentWidth + leftPadding + rightPadding + 2))
            suffix: "sec"
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: bubbles
            onEditingFinished: options.OnTimeoutEndEdit(text)
        }
    }
    Label { width: panel.innerWidth; size: Label.Caption; color: Theme.softInk; textKey: "StudyOptionsHint" }
    UISwitcher {
        id: bubbles
        objectName: "onlineBubblesToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("ShowInitialHintsLabel")
        KeyNavigation.tab: stories
    }
    UISwitcher {
        id: stories
        objectName: "onlineStoryCardsToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("StoryCardsLabel")
        KeyNavigation.tab: unique
    }
    UISwitcher {
        id: unique
        objectName: "onlineUniqueCardsToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("UniqueCardsLabel")
        KeyNavigation.tab: back
        onToggled: options.OnUniqueCardsToggled(checked)
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 8
        spacing: 16

        ActionButton {
            id: back
            objectName: "HideModeOptions"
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
            objectName: "ConfirmAndStart"
            allowDoubleClick: true
            textKey: "CreateLobbyLabel"
            KeyNavigation.tab: cards
            onClicked: options.ConfirmAndStart()
        }
    }
}
