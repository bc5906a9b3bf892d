import QtQuick
import Brimlet.Foundation
import Brimlet.Study
import "../../controls"

// The offer of the tutorial at a player's first game alone: be shown around, or play at once.
Item {
    id: root

    required property TutorialManager tutorial
    readonly property alias window: window

    anchors.fill: parent

    FirstTimeWindow { id: firstTime; windowUI: window }

    Item {
        id: window
        objectName: "firstTimeWindow"
        anchors.fill: parent
        visible: false

        FirstTimeWindowLayout { audioTrack: "Tutorial" }
        Rectangle { anchors.fill: parent; color: Theme.shade }
        InputBlocker {}

        Panel {
            id: dialog
            anchors.centerIn: parent
            width: 520

            Label {
                id: welcome
                objectName: "welcomeHeading"
                width: dialog.innerWidth
                horizontalAlignment: Text.AlignHCenter
                size: Label.Title

                // The greeting types itself in as the window opens.
                TypewriterOnStart {
                    targetText: welcome
                    textToWrite: Localization.ui.Get("WelcomeHeaderLabel")
                }
            }
            Label {
                width: dialog.innerWidth
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.2
                textKey: "GameDescriptionLabel"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14

                ActionButton {
                    objectName: "DeclineTutorial"
                    primary: false
                    width: 200
                    height: 56
                    textKey: "PlayLabel"
                    onClicked: firstTime.Decline()
                }
                ActionButton {
                    objectName: "StartFirstRunTutorial"
                    width: 220
                    height: 56
                    textKey: "LetsExploreLabel"
                    onClicked: {
                        window.visible = false;
                        root.tutorial.Run();
                    }
                }
            }
        }
    }
}
