import QtQuick
import Brimlet.Foundation
import Brimlet.Menus
import "../../controls"

// The settings of the whole game, reached from the start menu.
Panel {
    id: panel

    signal back
    signal askConsent

    width: 500

    // The panel itself, not the column of its controls, is what this component shows and hides.
    resources: SettingsMenu {
        id: settings
        musicVolumeSlider: music
        sfxVolumeSlider: effects
        playerNameInput: name
        fullscreenToggle: fullscreen
        showBubblesToggle: bubbles
    }

    PanelHeader { textKey: "SettingsLabel" }
    OptionRow {
        textKey: "PlayerNameLabel"

        InputField {
            id: name
            objectName: "playerNameInput"
            width: 260
            maximumLength: 100
            KeyNavigation.tab: music
            onEditingFinished: settings.SavePlayerName()
        }
    }
    OptionRow {
        textKey: "MusicVolumeLabel"

        ScrollbarValue {
            id: music
            objectName: "musicVolumeSlider"
            width: 260
            KeyNavigation.tab: effects
            onValueChanged: settings.SetMusicVolume()
        }
    }
    OptionRow {
        textKey: "SfxVolumeLabel"

        ScrollbarValue {
            id: effects
            objectName: "sfxVolumeSlider"
            width: 260
            KeyNavigation.tab: fullscreen
            onValueChanged: settings.SetSFXVolume()
        }
    }
    UISwitcher {
        id: fullscreen
        objectName: "fullscreenToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("FullscreenLabel")
        KeyNavigation.tab: bubbles
        onToggled: settings.SetFullscreen(checked)
    }
    UISwitcher {
        id: bubbles
        objectName: "showBubblesToggle"
        width: panel.innerWidth
        text: Localization.ui.Get("ShowInitialHintsLabel")
        KeyNavigation.tab: consent
        onToggled: settings.SetShowBubbles(checked)
    }
    OptionRow {
        textKey: "ConsentLabel"

        ActionButton {
            id: consent
            objectName: "ShowContestDialog"
            primary: false
            allowDoubleClick: true
            textKey: "ChangeLabel"
            KeyNavigation.tab: backButton
            onClicked: panel.askConsent()
        }
    }
    ActionButton {
        id: backButton
        objectName: "closeSettings"
        anchors.horizontalCenter: parent.horizontalCenter
        allowDoubleClick: true
        textKey: "BackLabel"
        KeyNavigation.tab: name
        onClicked: panel.back()
    }
}
