import QtQuick

Picture {
    property string name
    property color color: Theme.ink

    width: 24
    height: 24
    source: name ? "image://icons/" + name + "/" + color.toString().slice(1) : ""
}
