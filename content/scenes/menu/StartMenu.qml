import QtQuick
import Brimlet.Foundation
import "../../controls"

// The way into a game, and to the settings, the language and the exit.
Panel {
    id: panel

    property alias versionText: versionText
    property string playerName
    property bool isCompetitiveSelected
    signal selectStudy
    signal selectCompetitive
    signal startGame
    signal startTutorial
    signal startCompetitiveTutorial
    signal openMultiplayer
    signal openAvatar
    signal openSettings
    signal openLanguage
    signal exitGame

    width: 460

    Picture { width: panel.innerWidth; height: width * 180 / 520; asset: "ui/Logo" }
    Label {
        width: panel.innerWidth
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 1.2
        textKey: "GameDescriptionLabel"
    }
    MultiTargetButton {
        id: player
        objectName: "avatarButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(panel.innerWidth, 64 + 16 + playerName.implicitWidth + 24)
        height: 64
        normalColor: Theme.paper
        allowDoubleClick: true
        background: Box { color: player.tint; radius: 32; borderWidth: player.visualFocus || player.hovered ? 2 : 0 }
        onClicked: panel.openAvatar()

        TooltipTrigger { tooltipKey: "EditAvatarLabel"; hovered: player.hovered }
        PlayerAvatar { width: 64; height: 64 }
        Label {
            id: playerName
            objectName: "playerNameText"
            x: 80
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            size: Label.Heading
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            text: panel.playerName
        }
    }
    // What a game alone plays: the Study table or the quiz.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        ModeButton {
            objectName: "SelectStudyMode"
            textKey: "StudyModeLabel"
            isChosen: !panel.isCompetitiveSelected
            onClicked: panel.selectStudy()
        }
        ModeButton {
            objectName: "SelectCompetitiveSingleplayerMode"
            textKey: "CompetitiveModeLabel"
            isChosen: panel.isCompetitiveSelected
            onClicked: panel.selectCompetitive()
        }
    }
    // A game alone of the chosen mode, or that mode's tutorial.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        ActionButton {
            objectName: "StartGame"
            width: 220
            height: 56
            textKey: "PlaySoloLabel"
            onClicked: panel.startGame()
        }
        ActionButton {
            objectName: "StartTutorial"
            width: 160
            height: 56
            primary: false
            allowDoubleClick: true
            visible: !panel.isCompetitiveSelected
            textKey: "TutorialLabel"
            onClicked: panel.startTutorial()
        }
        ActionButton {
            objectName: "StartCompetitiveTutorial"
            width: 160
            height: 56
            primary: false
            allowDoubleClick: true
            visible: panel.isCompetitiveSelected
            textKey: "TutorialLabel"
            onClicked: panel.startCompetitiveTutorial()
        }
    }
    ActionButton {
        objectName: "openMultiplayer"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 390
        height: 56
        primary: false
        allowDoubleClick: true
        textKey: "PlayOnlineLabel"
        onClicked: panel.openMultiplayer()
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        MultiTargetButton {
            id: settings
            objectName: "openSettings"
            width: 64; height: 56
            normalColor: Theme.table
            allowDoubleClick: true
            background: Box { color: settings.tint; radius: 16; borderWidth: settings.visualFocus ? 2 : 0 }
            onClicked: panel.openSettings()

            TooltipTrigger { tooltipKey: "SettingsLabel"; hovered: settings.hovered }
            Icon { anchors.centerIn: parent; width: 30; height: 30; name: "Settings" }
        }
        MultiTargetButton {
            id: language
            objectName: "openLanguage"
            width: 84; height: 56
            normalColor: Theme.table
            allowDoubleClick: true
            background: Box { color: language.tint; radius: 16; borderWidth: language.visualFocus ? 2 : 0 }
            onClicked: panel.openLanguage()

            TooltipTrigger { tooltipKey: "LanguageLabel"; hovered: language.hovered }
            LocaleFlag { anchors.centerIn: parent; width: 54; height: 36 }
        }
        ActionButton {
            objectName: "ExitGame"
            height: 56
            primary: false
            textKey: "ExitLabel"
            allowDoubleClick: true
            onClicked: panel.exitGame()
        }
    }
    Label {
        id: versionText
        objectName: "versionText"
        anchors.horizontalCenter: parent.horizontalCenter
        size: Label.Caption
        color: Theme.softInk
    }
}
