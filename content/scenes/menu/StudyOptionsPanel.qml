import QtQuick
import Brimlet.Foundation
import Brimlet.Menus
import "../../controls"

// How long a Study game alone lasts and what it deals, set before it starts.
Panel {
    id: panel

    readonly property alias options: options
    signal start

    width: 460

    // The panel itself, not the column of its controls, is what this component shows and hides.
    resources: StudyModeOptions {
        id: options
        customCardsInput: cards
        customRoundsInput: years
        showInitialBubblesToggle: bubbles
        enableStoryCardsToggle: stories
        uniqueCardsToggle: unique
    }

    PanelHeader { textKey: "StudyOptionsHeader" }
    OptionRow {
        textKey: "CardCountLabel"

        InputField {
            id: cards
            objectName: "customCardsInput"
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
            objectName: "customRoundsInput"
            width: 110
            inputMethodHints: Qt.ImhDigitsOnly
            horizontalAlignment: TextInput.AlignRight
            KeyNavigation.tab: bubbles
            onEditingFinished: options.OnRoundsEndEdit(text)
        }
    }
    Label { width: panel.innerWidth; size: Label.Caption; color: Theme.softInk; textKey: "StudyOptionsHint" }
    UISwitcher {
        id: bubbles
        objectName: "showInitialBubblesToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("ShowInitialHintsLabel")
        KeyNavigation.tab: stories
    }
    UISwitcher {
        id: stories
        objectName: "enableStoryCardsToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("StoryCardsLabel")
        KeyNavigation.tab: unique
    }
    UISwitcher {
        id: unique
        objectName: "uniqueCardsToggle"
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
            objectName: "CloseSettings"
            primary: false
            allowDoubleClick: true
            textKey: "BackLabel"
            KeyNavigation.tab: startButton
            onClicked: options.CloseSettings()
        }
        ActionButton {
            id: startButton
            objectName: "ConfirmStartNewGame"
            textKey: "StartGameLabel"
            KeyNavigation.tab: cards
            onClicked: panel.start()
        }
    }
}
