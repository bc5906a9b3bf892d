import QtQuick
import Brimlet.Foundation

// The band of a toast: under the top bar of a table, and on the main menu over the picture, clear of the logo on the
// panel at its right.
Box {
    id: band

    readonly property bool overMenu: toasts.scene === "MainMenu"
    // The menu's panels stand 40 from the right edge and are 460 wide.
    readonly property real room: overMenu ? parent.width - 540 : parent.width

    x: Math.max(16, (room - width) / 2)
    y: 76
    width: message.x + message.width + 24
    height: message.height + 28
    radius: 16
    color: [Theme.info, Theme.success, Theme.error, Theme.warning][toasts.type]

    ToastManager { id: toasts; panelGroup: band }
    Icon {
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        name: ["Info", "Check", "Error", "Warning"][toasts.type]
        color: Theme.paper
    }
    Label {
        id: message
        objectName: "toastText"
        x: 54; y: 14
        width: Math.min(implicitWidth, 760, band.room - 32 - x - 24)
        text: toasts.message
        color: Theme.paper
    }
}
