import QtQuick
import Brimlet.Foundation

Box {
    id: band

    anchors.horizontalCenter: parent.horizontalCenter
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
        width: Math.min(implicitWidth, 760)
        text: toasts.message
        color: Theme.paper
    }
}
