import QtQuick

// The title of a menu panel.
Label {
    width: parent ? parent.width : 0
    horizontalAlignment: Text.AlignHCenter
    size: Label.Title
}
