import QtQuick
import "../../controls"

// A caption on the left and its control on the right.
Item {
    id: row

    property alias textKey: caption.textKey
    default property alias control: slot.data

    width: parent ? parent.width : 0
    implicitHeight: Math.max(caption.implicitHeight, slot.childrenRect.height, Theme.touchTarget)

    Label {
        id: caption
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - slot.width - 16
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
