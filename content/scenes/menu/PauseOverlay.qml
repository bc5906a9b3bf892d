import QtQuick
import Brimlet.Foundation
import Brimlet.Menus
import "../../controls"

// The menu inside a game, over everything else of its scene. The game goes on beneath it.
Item {
    readonly property alias screen: pauseScreen

    anchors.fill: parent

    // It listens for Escape while the game runs, so it stands beside the overlay that it shows and hides.
    PauseScreen {
        id: pauseScreen
        layout: overlay
        pausePanel: pausePanel
        settingsPanel: settingsPanel
    }
    Rectangle {
        id: overlay

        anchors.fill: parent
        color: Theme.shade

        InputBlocker {}

        Panel {
            id: pausePanel
            anchors.centerIn: parent
            width: 380

            PanelHeader { textKey: "PausedHeader" }
            Column {
                width: pausePanel.innerWidth
                spacing: 12

                PauseButton { objectName: "Resume"; iconName: "Play"; textKey: "ResumeLabel"; onClicked: pauseScreen.Resume() }
                PauseButton {
                    objectName: "OpenSettings"
                    iconName: "Settings"
                    primary: false
                    textKey: "SettingsLabel"
                    onClicked: pauseScreen.OpenSettings()
                }
                PauseButton {
                    objectName: "Restart"
                    iconName: "Restart"
                    primary: false
                    visible: pauseScreen.canRestart
                    textKey: "RestartLabel"
                    onClicked: pauseScreen.Restart()
                }
                PauseButton {
                    objectName: "GoToMainMenu"
                    iconName: "Home"
                    primary: false
                    textKey: "MainMenuLabel"
                    onClicked: pauseScreen.GoToMainMenu()
                }
                PauseButton {
                    objectName: "QuitGame"
                    iconName: "Exit"
                    primary: false
                    textKey: "ExitLabel"
                    onClicked: pauseScreen.QuitGame()
                }
            }
        }
        Panel {
            id: settingsPanel
            anchors.centerIn: parent
            width: 500

            // The panel itself, not the column of its controls, is what this component shows and hides.
            resources: AudioSettingsUI {
                id: settings
                musicVolumeSlider: music
                sfxVolumeSlider: effects
                fullscreenToggle: fullscreen
            }
            PanelHeader { textKey: "SettingsLabel" }
            OptionRow {
                textKey: "MusicVolumeLabel"

                ScrollbarValue {
                    id: music
                    objectName: "musicVolumeSlider"
                    width: 260
                    onValueChanged: settings.SetMusicVolume()
                }
            }
            OptionRow {
                textKey: "SfxVolumeLabel"

                ScrollbarValue {
                    id: effects
                    objectName: "sfxVolumeSlider"
                    width: 260
                    onValueChanged: settings.SetSFXVolume()
                }
            }
            UISwitcher {
                id: fullscreen
                objectName: "fullscreenToggle"
                width: settingsPanel.innerWidth
                text: Localization.ui.Get("FullscreenLabel")
                onToggled: settings.SetFullscreen(checked)
            }
            ActionButton {
                objectName: "CloseSettings"
                anchors.horizontalCenter: parent.horizontalCenter
                allowDoubleClick: true
                textKey: "BackLabel"
                onClicked: pauseScreen.CloseSettings()
            }
        }
    }

    component PauseButton: ActionButton {
        property string iconName

        width: parent.width
        height: 52
        allowDoubleClick: true

        Icon {
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            name: parent.iconName
            color: parent.primary ? Theme.paper : Theme.ink
        }
    }
}
