import QtQuick
import Brimlet.Engine
import Brimlet.Foundation
import Brimlet.Menus
import "../controls"

Item {
    MainMenuManager { id: mainMenu; splash: splash; splashSound: "Splash"; normalSong: "Menu" }
    OrientationSetter { desiredOrientation: OrientationSetter.Landscape }
    VersionLabel { versionText: versionText }

    Picture {
        objectName: "cafeFront"
        anchors.centerIn: parent
        width: 1680
        height: 960
        scale: Math.max(1, parent.width / width, parent.height / height)
        asset: "ui/CafeFront"
        asynchronous: true
    }
    Panel {
        id: panel
        x: parent.width / 2 + 130
        anchors.verticalCenter: parent.verticalCenter
        width: 460

        Picture { width: panel.innerWidth; height: width * 180 / 520; asset: "ui/Logo" }
        Label { width: panel.innerWidth; horizontalAlignment: Text.AlignHCenter; lineHeight: 1.2; textKey: "GameDescriptionLabel" }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            Repeater {
                model: Localization.locales

                MultiTargetButton {
                    id: language

                    required property string modelData
                    readonly property bool isCurrent: Localization.locale === modelData

                    objectName: "language_" + modelData
                    width: 84
                    height: 64
                    allowDoubleClick: true
                    normalColor: isCurrent ? Theme.crema : Theme.table
                    background: Box { color: language.tint; borderWidth: language.isCurrent || language.visualFocus ? 2 : 0 }
                    onClicked: Localization.locale = modelData

                    TooltipTrigger { tooltipKey: "LanguageLabel"; hovered: language.hovered }
                    Picture { anchors.centerIn: parent; width: 60; height: 40; asset: "Flags/" + language.modelData }
                }
            }
        }
        ActionButton {
            objectName: "StartStudyAlone"
            anchors.horizontalCenter: parent.horizontalCenter
            textKey: "PlaySoloLabel"
            onClicked: mainMenu.StartStudyAlone()
        }
        ActionButton {
            objectName: "ExitGame"
            primary: false
            anchors.horizontalCenter: parent.horizontalCenter
            textKey: "ExitLabel"
            allowDoubleClick: true
            onClicked: mainMenu.ExitGame()
        }
        Label {
            id: versionText
            objectName: "versionText"
            anchors.horizontalCenter: parent.horizontalCenter
            size: Label.Caption
            color: Theme.softInk
        }
    }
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
