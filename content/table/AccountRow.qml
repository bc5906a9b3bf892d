import QtQuick
import Brimlet.Study
import "../controls"

// One account: its name and its total. The board makes one from this for every account that has a total.
Item {
    id: row

    width: parent ? parent.width : 0
    height: Math.max(26, name.implicitHeight + 4)
    // A new total pulses the row from its middle, so that the amount at its right end stays inside the box.
    transformOrigin: Item.Center

    TransactionEntry {
        id: entry
        labelText: name
        valueText: amount
        highlightColorToken: Theme.action
        valueTextColorToken: Theme.ink
    }
    Box {
        anchors.fill: parent
        anchors.leftMargin: -4
        anchors.rightMargin: -4
        radius: 6
        color: "#1a33211a"
        visible: entry.isHighlighted
    }
    Label {
        id: name
        objectName: "accountRowLabel"
        width: parent.width - amount.width - 12
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.ink
    }
    Amount {
        id: amount
        objectName: "accountRowValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.ink
    }
}
