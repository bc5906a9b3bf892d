import QtQuick
import Brimlet.Engine
import Brimlet.Foundation
import Brimlet.Menus
import Brimlet.Sessions
import "../controls"
import "lobby"
import "menu"

// The café front, with the menu's panels on the right: the name on the first run, then the start menu and what it
// opens.
Item {
    id: menu

    MainMenuManager {
        id: mainMenu
        namePanel: namePanel
        nameInput: namePanel.nameInput
        startMenu: startMenu
        splash: splash
        splashSound: "Splash"
        normalSong: "Menu"
        uITransitionAnimator: animator
        studyOptionsPanel: optionsPanel.options
        competitiveSingleplayerOptionsPanel: competitivePanel.options
    }
    UITransitionAnimator { id: animator }
    LobbyScript {
        id: lobby

        readonly property var views: online.item

        startScreen: views ? views.multiplayerStart : null
        lobbyScreen: views ? views.lobbyScreen : null
        loadingText: views ? views.loading : null
        studyModeOptionsPanel: views ? views.optionsPanel : null
        competitiveModeOptionsPanel: views ? views.competitiveOptionsPanel : null
        uiTransitionAnimator: animator
        manualLobbyIdInput: views ? views.multiplayerStart.manualLobbyIdInput : null
        joinByIdButton: views ? views.multiplayerStart.joinByIdButton : null
        lobbyIdText: views ? views.lobbyScreen.lobbyIdText : null
        playersText: views ? views.lobbyScreen.playersText : null
        startButton: views ? views.lobbyScreen.startButton : null
        readyButton: views ? views.lobbyScreen.readyButton : null
        readyTextColorToken: Theme.success
        unreadyTextColorToken: Theme.ink
        lockButton: views ? views.lobbyScreen.lockButton : null
        lockedSprite: "ui/icons/Locked"
        unlockedSprite: "ui/icons/Unlocked"
        hostNameListRoot: views ? views.lobbyScreen.hostNameListRoot : null
        playersNameListRoot: views ? views.lobbyScreen.playersNameListRoot : null
        readySprite: "ui/icons/Ready"
        notReadySprite: "ui/icons/NotReady"
        playerRowTemplate: views ? views.lobbyScreen.playerRowTemplate : null
        lobbyAudio: lobbyAudio
        avatarPickerLobbyUI: views ? views.lobbyScreen.avatarPicker : null
    }
    LobbyAudio {
        id: lobbyAudio
        playerJoinedClip: "PlayerJoined"
        playerLeftClip: "PlayerLeft"
        localReadyClip: "LocalReady"
        localUnreadyClip: "LocalUnready"
        otherPlayerReadyClip: "OtherReady"
        allPlayersReadyClip: "AllReady"
    }
    OrientationSetter { desiredOrientation: OrientationSetter.Landscape }
    VersionLabel { versionText: startMenu.versionText }

    Picture {
        objectName: "cafeFront"
        anchors.centerIn: parent
        width: 1680
        height: 960
        scale: Math.max(1, parent.width / width, parent.height / height)
        asset: "ui/CafeFront"
        asynchronous: true
    }

    // The panels stand on the right, clear of the café.
    NamePanel {
        id: namePanel
        objectName: "namePanel"
        x: menu.width - 40 - width
        anchors.verticalCenter: parent.verticalCenter
        onConfirmed: mainMenu.ConfirmName()
    }
    StartMenu {
        id: startMenu
        objectName: "startMenu"
        x: menu.width - 40 - width - 40
        anchors.verticalCenter: parent.verticalCenter
        playerName: mainMenu.playerName
        isCompetitiveSelected: mainMenu.isCompetitiveSelected
        onSelectStudy: mainMenu.SelectStudyMode()
        onSelectCompetitive: mainMenu.SelectCompetitiveSingleplayerMode()
        onStartGame: mainMenu.StartGame()
        onStartTutorial: mainMenu.StartTutorial()
        onStartCompetitiveTutorial: mainMenu.StartCompetitiveTutorial()
        onOpenMultiplayer: {
            online.active = true;
            // A Loader's item is a QObject to qmllint, which cannot see the aliases of its component.
            mainMenu.OpenPanel(online.item.multiplayerStart); // qmllint disable type
        }
        onOpenAvatar: mainMenu.OpenPanel(avatarPanel)
        onOpenSettings: mainMenu.OpenPanel(settingsPanel)
        onOpenLanguage: mainMenu.OpenPanel(languagePanel)
        onExitGame: mainMenu.ExitGame()
    }
    StudyOptionsPanel {
        id: optionsPanel
        objectName: "studyOptionsPanel"
        x: startMenu.x
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onStart: mainMenu.ConfirmStartNewGame()
    }
    CompetitiveOptionsPanel {
        id: competitivePanel
        objectName: "competitiveSingleplayerOptionsPanel"
        x: startMenu.x
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onStart: mainMenu.ConfirmStartCompetitiveSingleplayer()
        onClosed: mainMenu.ShowStartMenu()
    }
    SettingsPanel {
        id: settingsPanel
        objectName: "settingsPanel"
        x: menu.width - 40 - width - 20
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onBack: mainMenu.ShowStartMenu()
        onAskConsent: mainMenu.ShowContestDialog()
    }
    LanguagePanel {
        id: languagePanel
        objectName: "languagePanel"
        x: startMenu.x
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onBack: mainMenu.ShowStartMenu()
    }
    AvatarPanel {
        id: avatarPanel
        objectName: "avatarPanel"
        x: menu.width - 40 - width
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onBack: mainMenu.ShowStartMenu()
    }
    // The online screens are made when the player first goes online, so that the menu opens at once.
    Loader {
        id: online
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            readonly property alias multiplayerStart: multiplayerStart
            readonly property alias optionsPanel: onlineOptionsPanel
            readonly property alias competitiveOptionsPanel: onlineCompetitivePanel
            readonly property alias loading: loading
            readonly property alias lobbyScreen: lobbyScreen

            MultiplayerStart {
                id: multiplayerStart
                objectName: "multiplayerStart"
                x: menu.width - 40 - 460 - 40
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                isCompetitiveMode: lobby.isCompetitiveMode
                onSelectStudy: lobby.SelectStudyMode()
                onSelectCompetitive: lobby.SelectCompetitiveMode()
                onCreateLobby: lobby.ShowModeOptions()
                onJoinById: lobby.JoinLobbyByExactIdUI()
                onQuickJoinLobby: lobby.QuickJoinLobby()
                onStartStudyTutorial: lobby.StartStudyTutorial()
                onStartCompetitiveTutorial: lobby.StartCompetitiveTutorial()
                onClose: mainMenu.ShowStartMenu()
            }
            OnlineCompetitiveOptionsPanel {
                id: onlineCompetitivePanel
                objectName: "onlineCompetitiveOptionsPanel"
                x: menu.width - 40 - 460 - 40
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                onClosed: animator.SwitchPanel(multiplayerStart)
            }
            OnlineStudyOptionsPanel {
                id: onlineOptionsPanel
                objectName: "onlineStudyOptionsPanel"
                x: menu.width - 40 - 460 - 40
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                onClosed: animator.SwitchPanel(multiplayerStart)
            }
            LoadingNotice {
                id: loading
                objectName: "loadingText"
                x: menu.width - 40 - 460 - 40
                anchors.verticalCenter: parent.verticalCenter
            }
            LobbyScreen {
                id: lobbyScreen
                objectName: "lobbyScreen"
                x: menu.width - 40 - width
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                lobbyScript: lobby
                onLeaveLobby: lobby.LeaveLobby()
                onToggleLock: lobby.ToggleLobbyLock()
                onToggleReady: lobby.ToggleReadyUI()
                onStartGame: lobby.OnStartGameClicked()
            }
        }
    }
    NewVersionNotice { anchors { left: parent.left; top: parent.top; margins: 24 } }
    Dialog {}
    Rectangle {
        objectName: "splash"
        anchors.fill: parent
        color: Theme.table
        visible: false

        SplashScreen { id: splash }
        InputBlocker {}
        Picture { anchors.centerIn: parent; width: 624; height: 216; asset: "ui/Logo" }
    }
}
