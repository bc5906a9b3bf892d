import QtQuick
import Brimlet.Foundation
import "../../controls"

// The way online: create a lobby, join one by its code, or take any open one.
Panel {
    id: panel

    readonly property alias createLobbyButton: create
    readonly property alias manualLobbyIdInput: codeInput
    readonly property alias joinByIdButton: join
    readonly property alias quickJoinButton: quickJoin
    readonly property alias backButton: back
    property bool isCompetitiveMode
    signal selectStudy
    signal selectCompetitive
    signal createLobby
    signal joinById
    signal quickJoinLobby
    signal startStudyTutorial
    signal startCompetitiveTutorial
    signal close

    width: 460

    PanelHeader { textKey: "PlayOnlineLabel" }
    // What the lobbies that this device creates and looks for play.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        ModeButton {
            objectName: "SelectStudyMode"
            textKey: "StudyModeLabel"
            isChosen: !panel.isCompetitiveMode
            onClicked: panel.selectStudy()
        }
        ModeButton {
            objectName: "SelectCompetitiveMode"
            textKey: "CompetitiveModeLabel"
            isChosen: panel.isCompetitiveMode
            onClicked: panel.selectCompetitive()
        }
    }
    ActionButton {
        id: create
        objectName: "ShowModeOptions"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(implicitWidth, 260)
        height: 56
        allowDoubleClick: true
        textKey: "CreateLobbyLabel"
        KeyNavigation.tab: codeInput
        onClicked: panel.createLobby()
    }
    Box { width: panel.innerWidth; height: 2; radius: 1; color: Theme.line }
    Label { width: panel.innerWidth; size: Label.Heading; textKey: "JoinLobbyHeaderLabel" }
    Row {
        spacing: 12

        InputField {
            id: codeInput
            objectName: "manualLobbyIdInput"
            width: panel.innerWidth - join.width - 12
            height: 56
            maximumLength: 32
            font.pixelSize: 24
            font.bold: true
            font.letterSpacing: 3
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhPreferUppercase
            placeholderText: Localization.ui.Get("LobbyIdPlaceholderLabel")
            KeyNavigation.tab: join
            onAccepted: panel.joinById()
        }
        ActionButton {
            id: join
            objectName: "joinByIdButton"
            height: 56
            allowDoubleClick: true
            textKey: "SubmitLabel"
            KeyNavigation.tab: quickJoin
            onClicked: panel.joinById()
        }
    }
    ActionButton {
        id: quickJoin
        objectName: "QuickJoinLobby"
        width: panel.innerWidth
        height: 56
        primary: false
        allowDoubleClick: true
        textKey: "QuickJoinLabel"
        KeyNavigation.tab: panel.isCompetitiveMode ? competitiveTutorial : studyTutorial
        onClicked: panel.quickJoinLobby()
    }
    // The chosen mode's tutorial, played alone, and the way back.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        ActionButton {
            id: studyTutorial
            objectName: "StartStudyTutorial"
            primary: false
            allowDoubleClick: true
            visible: !panel.isCompetitiveMode
            textKey: "TutorialLabel"
            KeyNavigation.tab: back
            onClicked: panel.startStudyTutorial()
        }
        ActionButton {
            id: competitiveTutorial
            objectName: "StartCompetitiveTutorial"
            primary: false
            allowDoubleClick: true
            visible: panel.isCompetitiveMode
            textKey: "TutorialLabel"
            KeyNavigation.tab: back
            onClicked: panel.startCompetitiveTutorial()
        }
        ActionButton {
            id: back
            objectName: "closeMultiplayer"
            primary: false
            allowDoubleClick: true
            textKey: "BackLabel"
            KeyNavigation.tab: create
            onClicked: panel.close()
        }
    }
}
