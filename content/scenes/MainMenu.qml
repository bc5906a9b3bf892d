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
    }
    UITransitionAnimator { id: animator }
    LobbyScript {
        id: lobby
        startScreen: multiplayerStart
        lobbyScreen: lobbyScreen
        loadingText: loading
        studyModeOptionsPanel: onlineOptionsPanel
        uiTransitionAnimator: animator
        manualLobbyIdInput: multiplayerStart.manualLobbyIdInput
        joinByIdButton: multiplayerStart.joinByIdButton
        lobbyIdText: lobbyScreen.lobbyIdText
        playersText: lobbyScreen.playersText
        startButton: lobbyScreen.startButton
        readyButton: lobbyScreen.readyButton
        readyTextColor: Theme.success
        unreadyTextColor: Theme.ink
        lockButton: lobbyScreen.lockButton
        lockedSprite: "ui/icons/Locked"
        unlockedSprite: "ui/icons/Unlocked"
        hostNameListRoot: lobbyScreen.hostNameListRoot
        playersNameListRoot: lobbyScreen.playersNameListRoot
        readySprite: "ui/icons/Ready"
        notReadySprite: "ui/icons/NotReady"
        playerRowTemplate: lobbyScreen.playerRowTemplate
        lobbyAudio: lobbyAudio
        avatarPickerLobbyUI: lobbyScreen.avatarPicker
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
        onStartGame: mainMenu.StartGame()
        onOpenMultiplayer: mainMenu.OpenPanel(multiplayerStart)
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
    MultiplayerStart {
        id: multiplayerStart
        objectName: "multiplayerStart"
        x: startMenu.x
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onCreateLobby: lobby.ShowModeOptions()
        onJoinById: lobby.JoinLobbyByExactIdUI()
        onQuickJoinLobby: lobby.QuickJoinLobby()
        onClose: mainMenu.ShowStartMenu()
    }
    OnlineStudyOptionsPanel {
        id: onlineOptionsPanel
        objectName: "onlineStudyOptionsPanel"
        x: startMenu.x
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        onClosed: animator.ShowPanel(multiplayerStart)
    }
    LoadingNotice {
        id: loading
        objectName: "loadingText"
        x: startMenu.x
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
