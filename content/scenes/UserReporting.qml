import QtQuick
import Brimlet.Engine
import Brimlet.Foundation
import "../controls"

// The report button in the bottom right corner of every scene, which scenes keep free, and the form that it opens.
Item {
    anchors.fill: parent

    UserReportManager {
        id: reports
        userReportButton: userReportButton
        userReportForm: userReportForm
        thumbnailViewer: thumbnailViewer
        categoryDropdown: categoryDropdown
        summaryInput: summaryInput
        descriptionInput: descriptionInput
        submittingPopup: submittingPopup
        progressText: progressText
        errorPopup: errorPopup
        errorText: errorText
        submittingTitle: submittingTitle
        reportTitle: reportTitle
    }

    MultiTargetButton {
        id: userReportButton
        objectName: "userReportButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
        width: Theme.touchTarget
        height: Theme.touchTarget
        textKey: "BugReport_Open"
        // It never leaves the screen, so nothing would let a second click in.
        allowDoubleClick: true
        normalColor: Theme.paper
        background: Box {
            color: userReportButton.tint
            radius: height / 2
            borderWidth: 2
            borderColor: userReportButton.visualFocus ? Theme.action : Theme.line
        }
        onClicked: reports.CreateUserReport()

        TooltipTrigger { tooltipKey: "BugReport_Open"; hovered: userReportButton.hovered }
        Icon { anchors.centerIn: parent; name: "Bug"; color: Theme.softInk }
    }

    Rectangle {
        id: userReportForm
        objectName: "userReportForm"
        anchors.fill: parent
        visible: false
        color: Theme.shade
        onVisibleChanged: if (visible) summaryInput.forceActiveFocus()

        InputBlocker {}
        Panel {
            id: form
            anchors.centerIn: parent
            width: 720
            spacing: 18

            Label {
                id: reportTitle
                objectName: "reportTitle"
                width: form.innerWidth
                horizontalAlignment: Text.AlignHCenter
                size: Label.Title
            }
            Row {
                // The open list lies over the fields below.
                z: 1
                spacing: 16

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    size: Label.Control
                    textKey: "BugReport_CategoryLabel"
                }
                DropDown {
                    id: categoryDropdown
                    objectName: "categoryDropdown"
                    width: 320
                    options: ["Bug", "Performance Issue", "Suggestion"]
                    KeyNavigation.tab: summaryInput
                }
            }
            InputField {
                id: summaryInput
                objectName: "summaryInput"
                width: form.innerWidth
                KeyNavigation.tab: descriptionInput
            }
            InputField {
                id: descriptionInput
                objectName: "descriptionInput"
                width: form.innerWidth
                KeyNavigation.tab: cancelButton
            }
            Row {
                spacing: 20

                Box {
                    width: 320
                    height: 180
                    color: Theme.table
                    borderWidth: 2
                    borderColor: Theme.line

                    Image {
                        id: thumbnailViewer
                        objectName: "thumbnailViewer"
                        anchors { fill: parent; margins: 4 }
                        fillMode: Image.PreserveAspectFit
                        cache: false
                        sourceSize: Qt.size(Math.ceil(width * GameWindow.stageScale),
                                            Math.ceil(height * GameWindow.stageScale))
                    }
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: form.innerWidth - 340
                    lineHeight: 1.2
                    color: Theme.softInk
                    textKey: "BugReport_ScreenshotNote"
                }
            }
            Row {
                anchors.right: parent.right
                topPadding: 4
                spacing: 16

                ActionButton {
                    id: cancelButton
                    objectName: "ClearReport"
                    primary: false
                    textKey: "CancelLabel"
                    KeyNavigation.tab: submitButton
                    onClicked: reports.ClearReport()
                }
                ActionButton {
                    id: submitButton
                    objectName: "SubmitUserReport"
                    textKey: "SubmitLabel"
                    KeyNavigation.tab: categoryDropdown
                    onClicked: reports.SubmitUserReport()
                }
            }
        }
    }

    Rectangle {
        id: submittingPopup
        objectName: "submittingPopup"
        anchors.fill: parent
        visible: false
        color: Theme.shade

        InputBlocker {}
        Panel {
            id: submitting
            anchors.centerIn: parent
            width: 480

            Label {
                id: submittingTitle
                objectName: "submittingTitle"
                width: submitting.innerWidth
                horizontalAlignment: Text.AlignHCenter
                size: Label.Heading
            }
            Label {
                id: progressText
                objectName: "progressText"
                width: submitting.innerWidth
                horizontalAlignment: Text.AlignHCenter
                size: Label.Title
                font.family: Theme.sans
            }
        }
    }

    Box {
        id: errorPopup
        objectName: "errorPopup"
        anchors { right: parent.right; bottom: userReportButton.top; margins: 12 }
        width: 480
        height: errorText.height + 28
        visible: false
        radius: 16
        color: Theme.error

        Icon { x: 18; anchors.verticalCenter: parent.verticalCenter; name: "Error"; color: Theme.paper }
        Label {
            id: errorText
            objectName: "errorText"
            x: 54; y: 14
            width: parent.width - x - 20
            lineHeight: 1.15
            color: Theme.paper
        }
    }
}
